# Two editors started at the same moment end as one editor: the later one waits
# for the first to listen and hands its file over.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'one\n' >"$E2E_TMP/one.txt"
printf 'two\n' >"$E2E_TMP/two.txt"
e2e_start_tirn "$E2E_TMP/one.txt"
first=$TIRN_PID
e2e_start_tirn "$E2E_TMP/two.txt"
second=$TIRN_PID
e2e_wait_window '^Tirn' >/dev/null
ended=""
for _ in $(seq 150); do
  kill -0 "$first" 2>/dev/null || { ended=first; break; }
  kill -0 "$second" 2>/dev/null || { ended=second; break; }
  sleep 0.1
done
[ -n "$ended" ] || { echo "both editors kept running"; exit 1; }
sleep 1
if [ "$ended" = first ]; then kill -0 "$second"; else kill -0 "$first"; fi || { echo "no editor is left"; exit 1; }
# The handed-over file is the active document of the editor that is left.
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'X'
aut="$(e2e_wait_autosave 10)"
if [ "$ended" = second ]; then e2e_expect_eq "$(cat "$aut")" "Xtwo"; else e2e_expect_eq "$(cat "$aut")" "Xone"; fi
echo "one editor left ($ended start handed over)"
