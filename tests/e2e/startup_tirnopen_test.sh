# "Open in a New Window" (TirnOpen): the names chosen in the open dialog go to
# a second, independent editor as separate arguments (blanks and a leading "-"
# kept), which opens them while the first editor keeps its own file.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_autosave_home
printf 'OpenTirn\tF11\n' >"$TIRNHOME/Tirn.KEY"   # the command has no key of its own
mkdir -p "$E2E_TMP/docs"
printf 'first\n' >"$E2E_TMP/docs/a.txt"
printf 'odd\n' >"$E2E_TMP/docs/-V odd.txt"
printf 'two\n' >"$E2E_TMP/docs/two words.txt"
cd "$E2E_TMP/docs"
e2e_start_tirn a.txt
win="$(e2e_wait_window 'a\.txt')"
e2e_focus "$win"
xdotool key F11
dialog="$(e2e_wait_window '^Open')"
e2e_focus "$dialog"
xdotool type '"-V odd.txt" "two words.txt"'
xdotool key Return
second_win="$(e2e_wait_window 'two words\.txt')"

# The new editor is a process of its own, started with "--" and one argument per name.
second=""
for _ in $(seq 100); do
  for p in $(pgrep -x tirn || true); do
    [ "$p" = "$TIRN_PID" ] && continue
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "TIRNHOME=$TIRNHOME" && second="$p"
  done
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || { echo "no second editor"; exit 1; }
E2E_PIDS+=("$second")
args="$(tr '\0' '|' <"/proc/$second/cmdline")"
e2e_expect_eq "${args#*|}" "--|$E2E_TMP/docs/-V odd.txt|$E2E_TMP/docs/two words.txt|"
kill -0 "$TIRN_PID" || { echo "the first editor is gone"; exit 1; }

# Both files are open there, and neither read-only: typing changes each.
e2e_focus "$second_win"
xdotool type 'Z'
xdotool key shift+F4   # AnothWin: the other file
e2e_wait_window 'odd\.txt' >/dev/null
xdotool type 'Q'
e2e_expect_eq "$(e2e_autosaved_texts 2)" "Qodd Ztwo "
e2e_screenshot startup_tirnopen
echo "TirnOpen ok"
