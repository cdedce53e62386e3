# File > New > Generic Text makes a numbered untitled document typed by the first pattern of
# DefExt, and typing into it works.
source "$TIRN_E2E_LIB"
e2e_start_x
printf 'a\n' > "$E2E_TMP/a.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
win="$(e2e_wait_window '^Tirn - \[a.txt\]')"
sleep 0.5
e2e_focus "$win"
# File > New > Generic Text (Alt+F, N opens the submenu, G picks the item).
xdotool key alt+f
sleep 0.3
xdotool key n
sleep 0.3
xdotool key g
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [Untitled1.txt]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [Untitled1.txt]"
xdotool type 'z'
sleep 0.3
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [Untitled1.txt*]"
echo "File > New made Untitled1.txt"
