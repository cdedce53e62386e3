# /W opens a project file (".prf" added to the name): its files open and its
# active entry is the active document; exit asks to keep the project.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'one\n' >"$E2E_TMP/one.txt"
printf 'two\n' >"$E2E_TMP/two.txt"
python3 - "$E2E_TMP" <<'PY'
import struct, sys
d = sys.argv[1]
def placement(show, rect):
    return struct.pack('<III', 44, 0, show) + struct.pack('<iiii', -1, -1, -1, -1) + struct.pack('<iiii', *rect)
def fixed(s, n):
    b = s.encode(); return b + b'\0' * (n - len(b))
hdr = placement(1, (0, 0, 900, 640)) + fixed(d, 260) + b'\0' * 4 + struct.pack('<Ii', 2, 1)
def entry(path, caret):
    return fixed(path, 260) + b'\0' * 4 + placement(1, (10, 10, 600, 400)) + struct.pack('<iIIiiiii', caret, 0, 0, 4, 80, 0, 0, 0)
open(d + '/work.prf', 'wb').write(hdr + entry(d + '/one.txt', 0) + entry(d + '/two.txt', 0))
PY
e2e_start_tirn /W "$E2E_TMP/work"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'Q'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "Qtwo"
e2e_screenshot startup_project
cp "$E2E_TMP/work.prf" "$E2E_TMP/before.prf"

# Exit with the project open asks whether to keep it (203); Yes saves the
# project's modified file and the project itself, and nothing more is asked.
xdotool key alt+F4
box="$(e2e_wait_window '^Tirn$')"
e2e_screenshot startup_project_exit_question
e2e_focus "$box"
xdotool key Return
e2e_wait_exit "$TIRN_PID" 10 || { e2e_screenshot startup_project_exit_stuck; exit 1; }
e2e_expect_eq "$(cat "$E2E_TMP/two.txt")" "Qtwo"
# Written anew: the folder now ends with "/" and the placements are the windows'.
! cmp -s "$E2E_TMP/work.prf" "$E2E_TMP/before.prf" || { echo "the project was not written"; exit 1; }
e2e_expect_eq "$(stat -c %s "$E2E_TMP/work.prf")" "$((316 + 2 * 340))"
echo "project ok"
