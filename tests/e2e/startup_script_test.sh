# /A runs a script once start-up has finished; a script that does not compile
# is opened at the failing line, reported in a message box, and the editor
# carries on.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
mkdir -p "$E2E_TMP/scripts"
printf 'Main()\nDim h\nh = FOpen("%s/ran.txt", "w")\nFPutS(h, "ran")\nFClose(h)\nEnd\n' "$E2E_TMP" \
  >"$E2E_TMP/scripts/ok.tns"
printf 'hello\n' >"$E2E_TMP/a.txt"
cd "$E2E_TMP/scripts"   # a bare name is a script in the current folder
e2e_start_tirn -A ok.tns "$E2E_TMP/a.txt"
e2e_wait_window 'a\.txt' >/dev/null
for _ in $(seq 100); do [ -s "$E2E_TMP/ran.txt" ] && break; sleep 0.1; done
e2e_expect_eq "$(cat "$E2E_TMP/ran.txt" 2>/dev/null)" "ran"
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true

e2e_autosave_home broken
printf 'Main()\nMsgBox("never"\nEnd\n' >"$E2E_TMP/scripts/bad.tns"
e2e_start_tirn -A "$E2E_TMP/scripts/bad.tns"
box="$(e2e_wait_window '^Tirn Script$')"
e2e_screenshot startup_script_error
e2e_focus "$box"
xdotool key Return
win="$(e2e_wait_window 'bad\.tns')"
e2e_focus "$win"
xdotool type 'Rem '   # the caret is at the start of line 2, the line that failed
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "$(printf 'Main()\nRem MsgBox("never"\nEnd\n')"
echo "start-up script ok"
