# A second start hands its file to the running editor and ends; the editor opens
# the file relative to the second start's folder.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
mkdir -p "$E2E_TMP/sub"
printf 'first\n' >"$E2E_TMP/a.txt"
printf 'second\n' >"$E2E_TMP/sub/b.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
win="$(e2e_wait_window '^Tirn')"

(cd "$E2E_TMP/sub" && QT_QPA_PLATFORM=xcb "$TIRN_BIN" b.txt >"$E2E_TMP/second.log" 2>&1) &
second=$!
e2e_wait_exit "$second" 15
wait "$second" || { echo "second start failed"; cat "$E2E_TMP/second.log"; exit 1; }
kill -0 "$TIRN_PID" || { echo "the first editor is gone"; exit 1; }

# The handed-over file is now the active document: what is typed lands in it.
sleep 0.5
e2e_focus "$win"
xdotool type 'Z'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "Zsecond"
grep -a -q "$E2E_TMP/sub/b.txt" "$TIRNHOME"/Tirn*.REC || { echo "index does not name sub/b.txt"; exit 1; }
e2e_screenshot startup_handover
echo "hand-over ok"
