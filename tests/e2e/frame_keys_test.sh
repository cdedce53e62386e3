# Keys of the real window go through the command table: text typed into a file,
# Ctrl+S saves it, Ctrl+K then Q closes it, File > Exit ends the editor. A
# screenshot shows the main window with its bars.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
# Every toolbar, the status bar and the function-key bar shown.
printf '[Options]\nToolBar1=1\nToolBar2=1\nToolBar3=1\nToolBar4=1\nToolBar5=1\nStatBar=1\nDispFkey=1\n' \
  > "$TIRNHOME/tirn.ini"
file="$E2E_TMP/keys.txt"
printf 'end\n' > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
xdotool type --delay 40 'typed by keys'
xdotool key Return
sleep 0.3
# The caption names the active document and shows that it changed.
title="$(xdotool getwindowname "$win")"
[ "$title" = "Tirn - [keys.txt*]" ] || { echo "caption after typing: '$title'"; exit 1; }
xdotool key ctrl+s
sleep 0.5
title="$(xdotool getwindowname "$win")"
[ "$title" = "Tirn - [keys.txt]" ] || { echo "caption after saving: '$title'"; exit 1; }
e2e_screenshot frame_keys_main_window
expected="$E2E_TMP/expected.txt"
printf 'typed by keys\nend\n' > "$expected"
if ! cmp "$file" "$expected"; then
  echo "Ctrl+S did not save what was typed:"; od -c "$file"
  cat "$E2E_TMP/tirn.log"
  exit 1
fi
# Ctrl+K then Q: CloseFile through the two-stroke prefix (the file is saved,
# so no question comes up).
xdotool key ctrl+k q
sleep 0.5
title="$(xdotool getwindowname "$win")"
case "$title" in
  *keys.txt*) echo "Ctrl+K Q did not close the file (title: $title)"; exit 1 ;;
esac
# File > Exit from the menu: Alt+F opens it, Up reaches its last item, Exit.
xdotool key alt+f
sleep 0.3
xdotool key Up Return
e2e_wait_exit "$TIRN_PID" 10
cmp "$file" "$expected"
echo "typed, saved with Ctrl+S, closed with Ctrl+K Q and exited from the menu"
