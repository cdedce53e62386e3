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
kill -0 "$TIRN_PID"
expected="$E2E_TMP/expected.txt"
printf 'hello\n\x93\xfa\x96\x7b\x8c\xeafirst line\n' > "$expected"
# The auto-save copy follows the last edit one idle second later, however
# late a loaded machine delivers the keys.
copy="$(e2e_wait_autosave 20)"
for _ in $(seq 200); do
  copy="$(ls -t "$TIRNHOME"/*.AUT 2>/dev/null | head -1)"
  cmp -s "$copy" "$expected" && break
  sleep 0.1
done
e2e_wait_same "$copy" "$expected" 1
e2e_screenshot editing_undone
# Save through the key table and compare the file itself.
e2e_focus "$win"
xdotool key ctrl+s
e2e_wait_same "$file" "$expected"
echo "typed text, undo and redo reached the document and its saved file byte for byte"
