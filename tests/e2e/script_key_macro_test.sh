# A key macro in the real window: typing and DeleteLine recorded with the
# keys of the key table and played back once the editor built-ins serve the
# script runner; the saved bytes show both the recorded and the played steps.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
file="$E2E_TMP/lines.txt"
printf 'one\ntwo\nthree\nfour\n' > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
# Ctrl+O ^R starts recording; "ab" and Ctrl+E (DeleteLine) are recorded.
xdotool key ctrl+o ctrl+r
xdotool type --delay 40 'ab'
xdotool key ctrl+e ctrl+o ctrl+r
# Ctrl+O ^M plays it: the next line goes the same way.
xdotool key ctrl+o ctrl+m
xdotool key ctrl+s
printf 'three\nfour\n' > "$E2E_TMP/expected.txt"
e2e_wait_same "$file" "$E2E_TMP/expected.txt"
e2e_screenshot key_macro_played
kill -0 "$TIRN_PID"
echo "a recorded key macro played back in the real window"
