# The real editor shows its main window under X and File > Exit ends it cleanly.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_start_tirn
win="$(e2e_wait_window '^Tirn')"
sleep 0.5
e2e_screenshot startup
e2e_focus "$win"
xdotool key alt+f
sleep 0.3
xdotool key x
e2e_wait_exit "$TIRN_PID" 10
wait "$TIRN_PID"
echo "exit status $?"
