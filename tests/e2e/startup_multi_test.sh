# With MultiInstance on, a second start becomes an editor of its own instead of
# handing over (/W and /M decide the same way; the core role table covers them).
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf '[Settings]\nAutoSaveSec=1\nMultiInstance=1\n' >"$TIRNHOME/tirn.ini"
printf 'a\n' >"$E2E_TMP/a.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
first=$TIRN_PID
e2e_wait_window '^Tirn' >/dev/null
e2e_start_tirn "$E2E_TMP/a.txt"
second=$TIRN_PID
sleep 3
kill -0 "$first" && kill -0 "$second" || { echo "a second editor did not start"; exit 1; }
[ "$(xdotool search --onlyvisible --name '^Tirn' | wc -l)" -ge 2 ] || { echo "no second main window"; exit 1; }
echo "multiple instances ok"
