# Recovery for real: edit, wait for the auto-save, kill the editor with SIGKILL,
# start again, answer Yes, and the edited text is back.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'original\n' >"$E2E_TMP/a.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'unsaved '
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "unsaved original"
kill -KILL "$TIRN_PID"
wait "$TIRN_PID" 2>/dev/null || true
old_index="$(ls "$TIRNHOME"/Tirn*.REC)"

# The next start asks before it opens anything: Yes is the default button.
e2e_start_tirn
box="$(e2e_wait_window '^Tirn')"
e2e_screenshot startup_recovery_question
e2e_focus "$box"
xdotool key Return
for _ in $(seq 50); do [ -e "$old_index" ] || break; sleep 0.1; done
[ ! -e "$old_index" ] || { echo "the old index is still there"; exit 1; }
# The recovered document is modified: this editor auto-saves it under its own id.
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "unsaved original"
grep -a -q "$E2E_TMP/a.txt" "$TIRNHOME"/Tirn*.REC || { echo "the recovered document lost its path"; exit 1; }
e2e_expect_eq "$(cat "$E2E_TMP/a.txt")" "original"
echo "recovery ok"
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true

# An untitled document comes back under its title, and a new one made after
# it is numbered past it.
e2e_autosave_home untitled
e2e_start_tirn
win="$(e2e_wait_window 'Untitled1')"
e2e_focus "$win"
xdotool type 'lost'
e2e_wait_autosave 10 >/dev/null
kill -KILL "$TIRN_PID"
wait "$TIRN_PID" 2>/dev/null || true
e2e_start_tirn
box="$(e2e_wait_window '^Tirn')"
e2e_focus "$box"
xdotool key Return
e2e_wait_window 'Untitled1' >/dev/null
QT_QPA_PLATFORM=xcb "$TIRN_BIN" >"$E2E_TMP/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second" 15
e2e_wait_window 'Untitled2' >/dev/null
echo "untitled recovery ok"
