# Ctrl+J asks for a line number and the caret goes to that line (the typed "x"
# lands there); Ctrl+Q P goes back to where the jump started.
source "$TIRN_E2E_LIB"
e2e_start_x
file="$E2E_TMP/long.txt"
seq 1 60 > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn - \[long.txt\]')"
sleep 1
e2e_focus "$win"
xdotool key ctrl+j
dialog="$(e2e_wait_window '^Jump To')"
e2e_focus "$dialog"
xdotool type '45'
xdotool key Return
sleep 0.5
e2e_focus "$win"
xdotool type 'x'
xdotool key ctrl+q p
xdotool type 'y'
xdotool key ctrl+s
for _ in $(seq 50); do grep -q y "$file" && break; sleep 0.1; done
e2e_expect_eq "$(grep -n '[xy]' "$file" | tr '\n' ' ')" "1:y1 45:x45 "
echo "jumped to line 45 and back"
kill "$TIRN_PID"
