# The File menu's recent-file list lasts across runs: files opened in one run
# are in the INI after it ends, and the next run opens one by its menu number.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
for n in a b c; do printf '%s\n' "$n" > "$E2E_TMP/$n.txt"; done

e2e_start_tirn "$E2E_TMP/a.txt" "$E2E_TMP/b.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
xdotool key alt+F4
e2e_wait_exit "$TIRN_PID" 10
ini="$TIRNHOME/tirn.ini"
grep -q "^File1=$E2E_TMP/b.txt$" "$ini" || { echo "e2e: newest file not first:"; cat "$ini"; exit 1; }
grep -q "^File2=$E2E_TMP/a.txt$" "$ini" || { echo "e2e: older file not second:"; cat "$ini"; exit 1; }

# Next run with c.txt: the list reads c, b, a; File > 3 opens a.txt.
e2e_start_tirn "$E2E_TMP/c.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
xdotool key alt+f
sleep 0.3
xdotool key 3
sleep 0.5
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [a.txt]"
echo "recent files kept across runs and opened from the File menu"
