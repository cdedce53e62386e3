# Unsaved changes are never lost silently: closing a changed file asks first.
# Cancel keeps the window, Yes saves before closing; quitting the editor asks
# too, and No leaves the file on disk as it was.
source "$TIRN_E2E_LIB"
e2e_start_x
file="$E2E_TMP/a.txt"
printf 'old\n' > "$file"
e2e_start_tirn "$file"
editor=$TIRN_PID
win="$(e2e_wait_window '^Tirn - ')"
sleep 0.5
e2e_focus "$win"

# Waits for the "Save changes" question (a window named plainly "Tirn").
question() { e2e_wait_window '^Tirn$'; }

xdotool type 'x'
xdotool key ctrl+k q
question >/dev/null
e2e_screenshot frame_close_unsaved_question
sleep 0.3; xdotool key Escape
sleep 0.5
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [a.txt*]"
e2e_expect_eq "$(cat "$file")" "old"

xdotool key ctrl+k q
question >/dev/null
sleep 0.3; xdotool key y
for _ in $(seq 50); do [ "$(cat "$file")" = "xold" ] && break; sleep 0.1; done
e2e_expect_eq "$(cat "$file")" "xold"
sleep 0.3
case "$(xdotool getwindowname "$win")" in
  *a.txt*) echo "the saved file did not close"; exit 1 ;;
esac

# Open it again (handed over to the running editor), change it, quit the
# editor: the question comes once, No drops the change.
e2e_start_tirn "$file"
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [a.txt]" ] && break; sleep 0.1; done
e2e_focus "$win"
xdotool type 'y'
xdotool key alt+F4
question >/dev/null
sleep 0.3; xdotool key n
e2e_wait_exit "$editor" 10
e2e_expect_eq "$(cat "$file")" "xold"
echo "asked before closing: Cancel kept it, Yes saved, No at exit left the file"
