# Find in files over a tree of Shift_JIS, EUC and UTF-8 files lists each match
# in the output document; F10 on a result opens that file at that line (the
# typed "x" lands there and the file keeps its code) and F9 comes back.
source "$TIRN_E2E_LIB"
e2e_start_x
export TIRN_CODEPAGE=932
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"
printf '[Options]\r\nEUCRead=1\r\n' > "$TIRNHOME/tirn.ini"
tree="$E2E_TMP/tree"
mkdir -p "$tree/.hidden"
printf '日本語\nneedle 日本語\n' | iconv -f UTF-8 -t CP932 > "$tree/a_sjis.txt"
printf 'x\nx\n日本語 needle\n' | iconv -f UTF-8 -t EUC-JP > "$tree/b_euc.txt"
printf 'needle 日本語\n' > "$tree/c utf8.txt"
printf 'needle\n' > "$tree/.hidden/d.txt"
cd "$tree"
e2e_start_tirn
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"
xdotool key ctrl+q g
dialog="$(e2e_wait_window '^Find From File')"
e2e_focus "$dialog"
xdotool type 'needle'
xdotool key Return
for _ in $(seq 50); do xdotool getwindowname "$win" | grep -q '#Output#' && break; sleep 0.1; done
xdotool getwindowname "$win" | grep -q '#Output#' || { echo "no output document" >&2; exit 1; }
sleep 0.5
e2e_focus "$win"
e2e_screenshot search_grep_output

# The second result: the EUC file at its third line.
xdotool key Down F10
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [b_euc.txt]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [b_euc.txt]"
xdotool type 'x'
xdotool key ctrl+s
for _ in $(seq 50); do [ "$(sed -n 3p "$tree/b_euc.txt" | head -c 1)" = x ] && break; sleep 0.1; done
e2e_expect_eq "$(sed -n 3p "$tree/b_euc.txt" | iconv -f EUC-JP -t UTF-8)" "x日本語 needle"

# Back to the results, then the third: a name with a blank, quoted.
xdotool key F9
for _ in $(seq 50); do xdotool getwindowname "$win" | grep -q '#Output#' && break; sleep 0.1; done
xdotool getwindowname "$win" | grep -q '#Output#' || { echo "BackToTag did not return" >&2; exit 1; }
xdotool key Down F10
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Tirn - [c utf8.txt]" ] && break; sleep 0.1; done
e2e_expect_eq "$(xdotool getwindowname "$win")" "Tirn - [c utf8.txt]"
xdotool type 'x'
xdotool key ctrl+s
for _ in $(seq 50); do [ "$(head -c 1 "$tree/c utf8.txt")" = x ] && break; sleep 0.1; done
e2e_expect_eq "$(cat "$tree/c utf8.txt")" "xneedle 日本語"
echo "find in files and tag jumps work across codes"
kill "$TIRN_PID"
