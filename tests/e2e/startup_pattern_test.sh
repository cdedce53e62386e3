# A wildcard on the command line shows the open dialog in the pattern's folder;
# cancelling it leaves a new document, choosing files opens them. A file really
# named with "*" is opened.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
mkdir -p "$E2E_TMP/docs"
printf 'a\n' >"$E2E_TMP/docs/a.txt"
printf 'b\n' >"$E2E_TMP/docs/b.txt"
e2e_start_tirn "$E2E_TMP/docs/*.txt"
dialog="$(e2e_wait_window '^Open')"
e2e_screenshot startup_pattern_dialog
e2e_focus "$dialog"
xdotool key Escape
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'new'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "new"
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true

# Choosing two files in the dialog opens both; the last chosen is active.
e2e_autosave_home chosen
e2e_start_tirn "$E2E_TMP/docs/*.txt"
dialog="$(e2e_wait_window '^Open')"
e2e_focus "$dialog"
xdotool type '"a.txt" "b.txt"'
xdotool key Return
win="$(e2e_wait_window 'b\.txt')"
e2e_focus "$win"
xdotool type 'X'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "Xb"
xdotool key shift+F4   # AnothWin: the window active before, a.txt
e2e_wait_window 'a\.txt' >/dev/null
xdotool type 'Y'
e2e_expect_eq "$(e2e_autosaved_texts 2)" "Xb Ya "
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true

e2e_autosave_home literal
printf 'star\n' >"$E2E_TMP/docs/*.txt"
e2e_start_tirn "$E2E_TMP/docs/*.txt"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'S'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "Sstar"
echo "pattern ok"
