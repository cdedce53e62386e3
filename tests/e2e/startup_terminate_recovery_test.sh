# SIGTERM and SIGHUP (logout, a closed terminal): the editor writes the
# recovery copies of its modified documents before it ends, long before an
# auto-save was due, and the next start offers them back.
source "$TIRN_E2E_LIB"
e2e_start_x
for sig in TERM HUP; do
  export TIRNHOME="$E2E_TMP/home-$sig"
  mkdir -p "$TIRNHOME"
  printf '[Settings]\nAutoSaveSec=3600\n' >"$TIRNHOME/tirn.ini"
  printf 'original\n' >"$E2E_TMP/$sig.txt"
  e2e_start_tirn "$E2E_TMP/$sig.txt"
  win="$(e2e_wait_window "$sig.txt")"
  e2e_focus "$win"
  xdotool type "typed "
  # The title shows the change once the editor has taken the keys.
  e2e_wait_window "$sig\\.txt.*\\*" >/dev/null
  kill -"$sig" "$TIRN_PID"
  e2e_wait_exit "$TIRN_PID" 15
  aut="$(ls "$TIRNHOME"/*.AUT 2>/dev/null | head -1 || true)"
  [ -n "$aut" ] || { echo "SIG$sig: no recovery copy was written"; ls -la "$TIRNHOME"; exit 1; }
  e2e_expect_eq "$(cat "$aut")" "typed original"
  e2e_expect_eq "$(cat "$E2E_TMP/$sig.txt")" "original"

  # The next start asks about it; Yes brings the text back.
  e2e_start_tirn
  box="$(e2e_wait_window '^Tirn')"
  e2e_focus "$box"
  xdotool key Return
  e2e_wait_window "$sig.txt" >/dev/null
  kill -KILL "$TIRN_PID"; wait "$TIRN_PID" 2>/dev/null || true
  echo "SIG$sig: recovery copy written and offered"
done
