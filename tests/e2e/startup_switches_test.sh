# Start-up switches in the real editor: /J line:column puts the caret there,
# /KE reads as EUC-JP, /V opens read-only (typing changes nothing).
source "$TIRN_E2E_LIB"
e2e_start_x

# /J12:5: the typed "@" goes before column 5 of line 12.
e2e_autosave_home jump
for i in $(seq 1 20); do printf 'line %d\n' "$i"; done >"$E2E_TMP/lines.txt"
e2e_start_tirn /J12:5 "$E2E_TMP/lines.txt"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type '@'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(sed -n 12p "$aut")" "line@ 12"
e2e_expect_eq "$(sed -n 11p "$aut")" "line 11"
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true

# /KE: EUC-JP bytes for "日本" are read as EUC and held as Shift_JIS.
e2e_autosave_home euc
export TIRN_CODEPAGE=932
printf '\xc6\xfc\xcb\xdc\n' >"$E2E_TMP/euc.txt"
e2e_start_tirn /KE "$E2E_TMP/euc.txt"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'A'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(od -An -tx1 "$aut" | tr -d ' \n')" "4193fa967b0a"
kill "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true
unset TIRN_CODEPAGE

# /V: read-only, so typing leaves nothing to auto-save.
e2e_autosave_home readonly
printf 'keep\n' >"$E2E_TMP/ro.txt"
e2e_start_tirn /V "$E2E_TMP/ro.txt"
win="$(e2e_wait_window '^Tirn')"
e2e_focus "$win"
xdotool type 'x'
sleep 3
[ -z "$(ls "$TIRNHOME"/*.AUT 2>/dev/null)" ] || { echo "a read-only document was auto-saved"; exit 1; }
e2e_expect_eq "$(cat "$E2E_TMP/ro.txt")" "keep"
echo "switches ok"
