# Find and replace in the real window: Ctrl+F with a Japanese pattern, find next
# twice, the replace dialog by its two-stroke key, Replace All after the
# "Replace?" question, save; the file holds exactly the replaced bytes.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home" TIRN_CODEPAGE=932
mkdir -p "$TIRNHOME"
file="$E2E_TMP/search.txt"
# 日本 abc 日本 / 日本語 (Shift_JIS, CRLF)
printf '\x93\xfa\x96\x7b abc \x93\xfa\x96\x7b\r\n\x93\xfa\x96\x7b\x8c\xea\r\n' > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"

# Waits until $1 windows named $2 are shown.
wait_windows() {
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name "$2" 2>/dev/null | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  echo "e2e: no window named '$2'" >&2
  return 1
}
# Waits until no window named $1 is shown.
wait_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  echo "e2e: window '$1' stayed" >&2
  return 1
}

xdotool key ctrl+f
wait_windows 1 '^Find$'
xdotool key ctrl+a
xdotool type --delay 80 '日本'
xdotool key Return
wait_gone '^Find$'
xdotool key F3 F3
sleep 0.3
e2e_screenshot search_found_third

# Ctrl+Q then A: the replace dialog; its saved options (ReplOption, "G" at first)
# replace from the top of the text.
xdotool key ctrl+q a
wait_windows 1 '^Replace$'
xdotool key ctrl+a
xdotool type --delay 80 '日本'
xdotool key Tab
xdotool type --delay 80 'にほん'
xdotool key Return
wait_windows 1 '^Replace$'
sleep 0.5
e2e_screenshot search_replace_question
xdotool key alt+a          # "Replace &All" answers the first question for every match
sleep 0.5
e2e_screenshot search_replaced_count
e2e_focus "$(xdotool search --onlyvisible --name '^Replace$' | tail -1)"
xdotool key Return         # the count message
wait_gone '^Replace$'
e2e_focus "$win"
xdotool key ctrl+s
sleep 1
expected="$E2E_TMP/expected.txt"
printf '\x82\xc9\x82\xd9\x82\xf1 abc \x82\xc9\x82\xd9\x82\xf1\r\n\x82\xc9\x82\xd9\x82\xf1\x8c\xea\r\n' > "$expected"
if ! cmp "$file" "$expected"; then
  od -c "$file"
  exit 1
fi
echo "a Japanese pattern was found and replaced everywhere, and the saved file holds the bytes"
