# Documents in the window follow the INI, not built-in defaults: with DelSpace
# on, Ctrl+S writes the typed line without its trailing blanks.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
printf '[Options]\nDelSpace=1\n[Settings]\nTrashOutGen=0\n' >"$TIRNHOME/tirn.ini"
printf 'abc  \t\nnext\n' > "$E2E_TMP/a.txt"
e2e_start_tirn "$E2E_TMP/a.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 0.5
e2e_focus "$win"
xdotool type 'x'
xdotool key ctrl+s
for _ in $(seq 50); do [ "$(head -c 1 "$E2E_TMP/a.txt")" = x ] && break; sleep 0.1; done
e2e_expect_eq "$(od -An -tx1 "$E2E_TMP/a.txt" | xargs)" "$(printf 'xabc\nnext\n' | od -An -tx1 | xargs)"
echo "trailing blanks trimmed on save"
