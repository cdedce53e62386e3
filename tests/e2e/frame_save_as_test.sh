# Save As in the real window: Ctrl+K Ctrl+D asks for a name with a file dialog,
# writes the text there, and the caption names the new file; the old one is kept.
source "$TIRN_E2E_LIB"
e2e_start_x
printf 'hello\n' > "$E2E_TMP/c.txt"
e2e_start_tirn "$E2E_TMP/c.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 0.5
e2e_focus "$win"
xdotool type 'x'
xdotool key ctrl+k ctrl+d
e2e_wait_window 'Save' >/dev/null
sleep 0.5
xdotool type --delay 20 "$E2E_TMP/d.txt"
xdotool key Return
for _ in $(seq 50); do [ -s "$E2E_TMP/d.txt" ] && break; sleep 0.1; done
e2e_expect_eq "$(cat "$E2E_TMP/d.txt")" "xhello"
e2e_expect_eq "$(cat "$E2E_TMP/c.txt")" "hello"
sleep 0.3
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [d.txt]"
echo "saved as d.txt"
