# A Japanese file opened from the command line is shown wrapped in its window
# with a CJK font; the arrow keys move the caret. Leaves a screenshot.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRN_CODEPAGE=932   # 80-column wrap and the Japanese line-breaking sets
e2e_start_tirn "$TIRN_FIXTURES/view/japanese.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 1.5
e2e_focus "$win"
e2e_screenshot view_japanese_open
xdotool key Down Down End
sleep 0.2   # inside the first half of the caret blink
e2e_screenshot view_japanese_moved

shot="$E2E_OUT/view_japanese_open.png"
moved="$E2E_OUT/view_japanese_moved.png"
# Text is drawn: the rows under the ruler are far from blank.
mean="$(convert "$shot" -crop 500x120+80+95 -colorspace Gray -format '%[fx:mean]' info:)"
echo "text area brightness $mean"
awk -v m="$mean" 'BEGIN { exit !(m < 0.97) }' || { echo "the text area looks empty" >&2; exit 1; }
# Moving the caret repaints: the ruler's caret mark and the line pointer moved.
diff_pixels="$(compare -metric AE "$shot" "$moved" null: 2>&1 || true)"
echo "pixels changed by the caret move: $diff_pixels"
[ "${diff_pixels%%.*}" -gt 20 ] || { echo "the caret move changed nothing on screen" >&2; exit 1; }
kill "$TIRN_PID"
