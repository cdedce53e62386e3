# Copy and paste through the X clipboard: Japanese text from a Shift_JIS
# document into a UTF-8 one and back, checked in the saved bytes, text
# that another X client (xclip) reads from and puts on the clipboard, and
# a mouse selection that it reads as the primary selection.
source "$TIRN_E2E_LIB"
command -v xclip >/dev/null || { echo "xclip is not installed (scripts/setup.sh installs it)"; exit 1; }
e2e_start_x
export TIRNHOME="$E2E_TMP/home" TIRN_CODEPAGE=932
mkdir -p "$TIRNHOME"
sjis="$E2E_TMP/sjis.txt"
utf8="$E2E_TMP/utf8.txt"
printf 'x\x93\xfa\x96\x7b\n' > "$sjis"          # "x日本" in Shift_JIS
printf '\xef\xbb\xbf-\n' > "$utf8"
e2e_start_tirn "$sjis" "$utf8"
win="$(e2e_wait_window '^Tirn')"
sleep 1

# Waits until file $1 holds the bytes of file $2.
wait_same() {
  for _ in $(seq 50); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  echo "$1 differs from what was expected:"; od -c "$1"; echo "expected:"; od -c "$2"
  exit 1
}

# Waits until xclip reads from X selection $1 (clipboard or primary) the
# bytes of file $2; the reads go to file $3.
wait_xclip() {
  for _ in $(seq 50); do
    xclip -o -selection "$1" > "$3" 2>/dev/null || true
    cmp -s "$3" "$2" && return 0
    sleep 0.1
  done
  wait_same "$3" "$2"
}

# The UTF-8 document was opened last: Shift+F4 goes to the Shift_JIS one.
e2e_focus "$win"
xdotool key shift+F4
sleep 0.5
xdotool key ctrl+a ctrl+c
printf 'x\xe6\x97\xa5\xe6\x9c\xac\n' > "$E2E_TMP/copied.expected"
wait_xclip clipboard "$E2E_TMP/copied.expected" "$E2E_TMP/copied"

# Into the UTF-8 document, saved.
xdotool key shift+F4
sleep 0.5
xdotool key ctrl+v ctrl+s
printf '\xef\xbb\xbfx\xe6\x97\xa5\xe6\x9c\xac\n-\n' > "$E2E_TMP/utf8.expected"
wait_same "$utf8" "$E2E_TMP/utf8.expected"

# Text another program puts on the clipboard, with Windows line ends, goes back
# into the Shift_JIS document.
printf '\xe3\x81\x82\xe3\x81\x84\r\nq' | xclip -selection clipboard -i
sleep 0.3
xdotool key shift+F4
sleep 0.5
xdotool key Down ctrl+v ctrl+s
printf 'x\x93\xfa\x96\x7b\n\x82\xa0\x82\xa2\nq' > "$E2E_TMP/sjis.expected"
wait_same "$sjis" "$E2E_TMP/sjis.expected"

# A selection made with the mouse is offered as the primary selection: from
# the top, Shift+click below the text selects all of it, and xclip reads it.
xdotool key ctrl+Home
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) keydown shift click 1 keyup shift
printf 'x\xe6\x97\xa5\xe6\x9c\xac\n\xe3\x81\x82\xe3\x81\x84\nq' > "$E2E_TMP/primary.expected"
wait_xclip primary "$E2E_TMP/primary.expected" "$E2E_TMP/primary"
e2e_screenshot editing_clipboard
echo "Japanese text crossed the X clipboard and primary selection between Shift_JIS and UTF-8 documents and xclip byte for byte"
