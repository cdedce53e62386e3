# The editor's file dialogs in the real window: File > Open with the code
# "UTF8" reads a file as UTF-8 even with UTF-8 detection off; Save As
# "Unicode" with "Insert BOM" writes UTF-16 with its mark; File > New of a
# user type with a template starts from the template's text.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
printf '[Options]\nUTF8Read=0\n[Others]\nUser1Ext=*.md\n' > "$TIRNHOME/tirn.ini"
printf 'template text\n' > "$TIRNHOME/TML\$Note.md"
printf '\xe3\x81\x82\n' > "$E2E_TMP/a.txt"   # "あ" in UTF-8
printf 'x\n' > "$E2E_TMP/start.txt"
e2e_start_tirn "$E2E_TMP/start.txt"
win="$(e2e_wait_window '^Tirn')"
sleep 0.5
e2e_focus "$win"

# File > Open (Ctrl+K Ctrl+N): the code list (Alt+C) at its last item, "UTF8",
# then the name (Alt+N). The code comes first: the name field's completion list
# would take the keys while it is open.
xdotool key ctrl+k ctrl+n
e2e_wait_window '^Open' >/dev/null
sleep 0.5
xdotool key alt+c Down Down Down Down Down Down alt+n
xdotool type --delay 20 "$E2E_TMP/a.txt"
xdotool key Return
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [a.txt]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [a.txt]"

# Save As (Ctrl+K Ctrl+D) to $1 after the keys $2..., then waits for the file.
save_as() {
  local target="$1"
  shift
  xdotool key ctrl+k ctrl+d
  e2e_wait_window '^Save As' >/dev/null
  sleep 0.5
  xdotool key "$@" alt+n
  xdotool type --delay 20 "$target"
  xdotool key Return
  for _ in $(seq 50); do [ -s "$target" ] && break; sleep 0.1; done
}

# "Unicode" is the fifth code; Insert BOM (Alt+B) is off for a file without one.
save_as "$E2E_TMP/u.txt" alt+c Down Down Down Down alt+b
e2e_expect_eq "$(od -An -tx1 "$E2E_TMP/u.txt" | tr -d ' \n')" "fffe42300a00"

# File > New > "&1: *.md": its one template is offered and taken with Enter.
e2e_focus "$win"   # no window manager gives it back after the dialog
xdotool key alt+f
sleep 0.3
xdotool key n
sleep 0.3
xdotool key 1
e2e_wait_window '^Templates' >/dev/null
sleep 0.3
xdotool key Return
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [Note1.md]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [Note1.md]"
save_as "$E2E_TMP/note.md"
e2e_expect_eq "$(cat "$E2E_TMP/note.md")" "template text"
echo "open as UTF8, save as Unicode with BOM, new from a template"
