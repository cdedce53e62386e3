# A closed file is remembered with its caret: opening it again (here handed
# over by a second start) puts the caret back, so typed text lands there.
source "$TIRN_E2E_LIB"
e2e_start_x
file="$E2E_TMP/long.txt"
seq 1 40 > "$file"
printf 'other\n' > "$E2E_TMP/other.txt"
e2e_start_tirn "$E2E_TMP/other.txt" "$file"
win="$(e2e_wait_window '^Tirn - \[long.txt\]')"
sleep 0.5
e2e_focus "$win"
for _ in $(seq 29); do xdotool key Down; done
sleep 0.3
xdotool key ctrl+k q
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [other.txt]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [other.txt]"

e2e_start_tirn "$file"
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [long.txt]" ] && break; sleep 0.1; done
e2e_focus "$win"
xdotool type 'x'
xdotool key ctrl+s
for _ in $(seq 50); do grep -q x "$file" && break; sleep 0.1; done
e2e_expect_eq "$(grep -n x "$file")" "30:x30"
echo "the caret came back to line 30"
