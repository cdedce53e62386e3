# Save Work & Exit with an untitled, modified document: the editor ends, and the
# next start shows that document again, modified and untitled, its work copy gone,
# and a document made after that is numbered past it.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
e2e_start_tirn
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'kept work'
sleep 0.3
xdotool key ctrl+k ctrl+z   # SaveWork&Exit
e2e_wait_exit "$TIRN_PID" 10 || { cat "$E2E_TMP/tirn.log"; exit 1; }
grep -q '^CurrProj=/' "$TIRNHOME/tirn.ini" || { echo "CurrProj was not set"; cat "$TIRNHOME/tirn.ini"; exit 1; }
ls "$TIRNHOME"/WRK\$* >/dev/null 2>&1 || { echo "no work copy"; ls -la "$TIRNHOME"; exit 1; }

e2e_start_tirn
win="$(e2e_wait_window '^Tirn')"
aut="$(e2e_wait_autosave 10)"   # only a modified document is auto-saved
e2e_expect_eq "$(cat "$aut")" "kept work"
! ls "$TIRNHOME"/WRK\$* >/dev/null 2>&1 || { echo "the work copy is still there"; exit 1; }
[ ! -e "$TIRNHOME/tirn.prf" ] || { echo "the workspace file is still there"; exit 1; }
grep -q '^CurrProj=$' "$TIRNHOME/tirn.ini" || { echo "CurrProj was not cleared"; exit 1; }
e2e_wait_window 'Untitled1' >/dev/null

# A new document after the restore takes the next number, not the restored one's.
QT_QPA_PLATFORM=xcb "$TIRN_BIN" >"$E2E_TMP/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second" 15
e2e_wait_window 'Untitled2' >/dev/null
echo "save work ok"
