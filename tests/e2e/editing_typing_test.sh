# Typing in the real window: ASCII and Japanese text, Enter, BackSpace, undo
# and redo through the key table; the auto-save copy and the saved file hold the exact bytes.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home" TIRN_CODEPAGE=932
mkdir -p "$TIRNHOME"
# Auto-save after one idle second: the copy is written in the memory form.
printf '[Settings]\r\nAutoSaveSec=1\r\n' > "$TIRNHOME/tirn.ini"
file="$E2E_TMP/typed.txt"
printf 'first line\n' > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
xdotool type --delay 40 'hello'
xdotool key Return
xdotool type --delay 80 '日本語'
xdotool key BackSpace Return
sleep 0.3
e2e_screenshot editing_typed
# Undo the Enter, the BackSpace and the last character; redo the character.
xdotool key ctrl+z ctrl+z ctrl+z ctrl+y
sleep 3
e2e_screenshot editing_undone
kill -0 "$TIRN_PID"
copy="$(ls "$TIRNHOME"/*.AUT 2>/dev/null | head -1)"
[ -n "$copy" ] || { echo "no auto-save copy was written"; ls -la "$TIRNHOME"; exit 1; }
expected="$E2E_TMP/expected.txt"
printf 'hello\n\x93\xfa\x96\x7b\x8c\xeafirst line\n' > "$expected"
if ! cmp "$copy" "$expected"; then
  od -c "$copy"
  exit 1
fi
# Save through the key table and compare the file itself.
e2e_focus "$win"
xdotool key ctrl+s
sleep 1
if ! cmp "$file" "$expected"; then
  od -c "$file"
  exit 1
fi
echo "typed text, undo and redo reached the document and its saved file byte for byte"
