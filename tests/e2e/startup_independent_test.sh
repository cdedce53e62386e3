# An editor started independently (as File > Open in Another Tirn does) leaves the
# first editor's channel alone: once it has gone, a later start still hands its
# file over to the first editor instead of becoming an editor of its own.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'a\n' >"$E2E_TMP/a.txt"
printf 'b\n' >"$E2E_TMP/b.txt"
printf 'c\n' >"$E2E_TMP/c.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
first=$TIRN_PID
e2e_wait_window '^Tirn' >/dev/null

TIRN_INDEPENDENT=1 QT_QPA_PLATFORM=xcb "$TIRN_BIN" "$E2E_TMP/b.txt" >"$E2E_TMP/independent.log" 2>&1 &
independent=$!
E2E_PIDS+=($independent)
# Both editors show a window once the independent one is up.
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name '^Tirn' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Tirn' | wc -l)" -ge 2 ] || { echo "the independent editor never showed"; exit 1; }
kill "$independent"
e2e_wait_exit "$independent" 10

QT_QPA_PLATFORM=xcb "$TIRN_BIN" "$E2E_TMP/c.txt" >"$E2E_TMP/third.log" 2>&1 &
third=$!
E2E_PIDS+=($third)
e2e_wait_exit "$third" 15 || { echo "the third start did not hand over to the first editor"; exit 1; }
kill -0 "$first" || { echo "the first editor is gone"; exit 1; }
echo "independent editor ok"
