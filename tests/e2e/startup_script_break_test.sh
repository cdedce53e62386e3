# Ctrl+Break stops a start-up script that never ends, and the editor goes on:
# typed text reaches the file that was opened with it.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'Main()\nDim i\ni = 0\nWhile 1\ni = i + 1\nWend\nEnd\n' >"$E2E_TMP/forever.tns"
printf 'hello\n' >"$E2E_TMP/a.txt"
e2e_start_tirn -A "$E2E_TMP/forever.tns" "$E2E_TMP/a.txt"
win="$(e2e_wait_window 'a\.txt')"
sleep 1
xdotool keydown ctrl Pause
sleep 0.5
xdotool keyup Pause ctrl
sleep 0.5
e2e_focus "$win"
xdotool type 'x'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "xhello"
echo "Ctrl+Break stopped the script"
