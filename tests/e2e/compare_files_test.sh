# Compare in the real window: two files that differ by an inserted and a changed
# line. Tool > Compare Files... marks them in both documents and the bookmark
# list shows them (screenshot); closing with Save and Close writes the marks
# files, which name exactly the differing lines.
source "$TIRN_E2E_LIB"
e2e_start_x
printf 'one\ntwo\nthree\nfour\nfive\nsix\nseven\n' > "$E2E_TMP/a.txt"
printf 'one\ntwo\ninserted\nthree\nfour\nfive\nSIX\nseven\n' > "$E2E_TMP/b.txt"
e2e_start_tirn "$E2E_TMP/a.txt" "$E2E_TMP/b.txt"
win="$(e2e_wait_window '^Tirn - ')"
sleep 1
e2e_focus "$win"
xdotool key alt+t
sleep 0.3
xdotool key c
e2e_wait_window '^Compare$' >/dev/null
sleep 0.3
xdotool key Return
e2e_wait_window '^Tirn$' >/dev/null   # "The comparison is complete."
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key shift+F10                  # the bookmark list
sleep 0.8
e2e_screenshot compare_files_marked

# marks LINES...: the 1-based line numbers a marks file holds.
marks() {
  python3 - "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
offset, width = struct.unpack_from("<HH", b, 2)
fmt = "<I" if width == 4 else "<H"
size = struct.calcsize(fmt)
print(" ".join(str(struct.unpack_from(fmt, b, at)[0]) for at in range(offset, len(b) - size + 1, size)))
PY
}
xdotool key ctrl+k ctrl+e
sleep 0.5
xdotool key ctrl+k ctrl+e
for _ in $(seq 50); do
  [ -s "$E2E_TMP/a.txt.#marks#" ] && [ -s "$E2E_TMP/b.txt.#marks#" ] && break
  sleep 0.1
done
e2e_expect_eq "$(marks "$E2E_TMP/a.txt.#marks#")" "6"
e2e_expect_eq "$(marks "$E2E_TMP/b.txt.#marks#")" "3 7"
echo "differences marked: a.txt line 6, b.txt lines 3 and 7"
kill "$TIRN_PID"
