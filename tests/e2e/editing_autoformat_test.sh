# Auto-formatting in the real window: with the mode on at column 20, a typed
# Japanese paragraph gets its soft breaks by the line-head and line-end rules
# (。 hangs, 「 goes down); the saved file holds them, and Deformat joins the
# lines back to the typed bytes.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home" TIRN_CODEPAGE=932
mkdir -p "$TIRNHOME"
# A Japanese user interface: its line-head and line-end sets are the defaults.
printf '[Settings]\r\nAutoSplitCol=20\r\nLanguage=1\r\n[Options]\r\nAutoSplit=1\r\n' > "$TIRNHOME/tirn.ini"
file="$E2E_TMP/paragraph.txt"
# A paragraph in Shift_JIS below keeps the document in the system code page.
printf '\n\n終わり\n' | iconv -f UTF-8 -t CP932 > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
typed='今日は良い天気でした。明日は雨が降るとの「予報」です。'
xdotool type --delay 150 "$typed"
sleep 0.5
e2e_screenshot editing_autoformat_wrapped
xdotool key ctrl+s
sleep 1
expected="$E2E_TMP/wrapped.txt"
printf '今日は良い天気でした。\n明日は雨が降るとの\n「予報」です。\n\n終わり\n' | iconv -f UTF-8 -t CP932 > "$expected"
if ! cmp "$file" "$expected"; then
  iconv -f CP932 -t UTF-8 "$file" | od -c | head -20
  exit 1
fi
# Deformat from the top of the text, through the Edit menu's Paragraph submenu.
e2e_focus "$win"
xdotool key Up Up Up Up Home
sleep 0.3
xdotool key alt+e
sleep 0.3
xdotool key g
sleep 0.3
xdotool key d
sleep 0.5
e2e_screenshot editing_autoformat_deformatted
xdotool key ctrl+s
sleep 1
printf '%s\n\n終わり\n' "$typed" | iconv -f UTF-8 -t CP932 > "$expected"
if ! cmp "$file" "$expected"; then
  iconv -f CP932 -t UTF-8 "$file" | od -c | head -20
  exit 1
fi
echo "the typed paragraph was wrapped by the line rules, saved with its breaks, and deformatted back to the typed bytes"
