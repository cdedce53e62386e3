# A box over a wrapped line in the real program: Ctrl+X takes from each display
# row the columns the box shows, not the same columns of the whole line.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home" TIRN_CODEPAGE=932   # text files wrap at 80 columns
mkdir -p "$TIRNHOME"
file="$E2E_TMP/wrapped.txt"
line="$(printf '%s' {A..Z} {a..z} {0..9} {A..Z} {a..z} | cut -c1-100)"   # one word: rows of 80 and 20
printf '%s\nshort\n' "$line" > "$file"
e2e_start_tirn "$file"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"

# From column 5 of the first row to column 8 of the second: BoxBegin is Ctrl+K Ctrl+M.
xdotool key Home Right Right Right Right Right ctrl+k ctrl+m Down Right Right Right
sleep 0.3
e2e_screenshot editing_box_wrap
xdotool key ctrl+x ctrl+s
printf '%s\nshort\n' "${line:0:5}${line:8:72}${line:80:5}${line:88}" > "$E2E_TMP/expected"
for _ in $(seq 50); do
  cmp -s "$file" "$E2E_TMP/expected" && break
  sleep 0.1
done
cmp -s "$file" "$E2E_TMP/expected" || { echo "saved:"; cat "$file"; echo "expected:"; cat "$E2E_TMP/expected"; exit 1; }
echo "a box cut from a wrapped line took the columns of each of its rows"
