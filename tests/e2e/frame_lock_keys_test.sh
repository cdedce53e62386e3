# The NUM and CAPS panes follow the keyboard's lock lights: Caps Lock on
# changes the status bar, off again brings back what it showed before.
source "$TIRN_E2E_LIB"
e2e_start_x
e2e_start_tirn
win="$(e2e_wait_window '^Tirn')"
sleep 0.5
e2e_focus "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"

# The lock panes sit between the message pane and the code panes.
lock_panes() {
  sleep 1.3  # the one-second timer refreshes the panes at the latest
  import -window root -crop "$((WIDTH - 500))x22+$((X + 200))+$((Y + HEIGHT - 24))" "$E2E_TMP/$1.png"
}
differs() { ! compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>/dev/null; }

lock_panes off
xdotool key Caps_Lock
lock_panes caps
xdotool key Caps_Lock
lock_panes off_again
differs off caps || { echo "e2e: Caps Lock did not show in the status bar" >&2; exit 1; }
differs off off_again && { echo "e2e: the CAPS pane stayed after Caps Lock went off" >&2; exit 1; }
cp "$E2E_TMP/caps.png" "$E2E_OUT/frame_lock_keys_caps.png"
echo "lock panes follow Caps Lock"
