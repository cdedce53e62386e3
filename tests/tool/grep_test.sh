#!/bin/bash
# tirn-tool grep: one UTF-8 pattern finds lines in Shift_JIS, EUC, JIS, UTF-16
# and UTF-8 files alike; names with blanks are quoted; hidden files and other
# masks are left out; exit status 0 / 1 / 2.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export TIRN_CODEPAGE=932
printf '[Options]\r\nEUCRead=1\r\n' > "$TIRNHOME/tirn.ini"
cd "$TIRN_FIXTURES/grep"

expected='euc.txt(2): 日本語の行 euc
jis.txt(1): 日本語の行 jis
sjis.txt(2): 日本語の行
utf16.txt(1): 日本語の行 utf16
"sub dir/utf8 name.txt"(3): 日本語の行 utf8'
out=$("$TIRN_TOOL" grep --options U '本語の' . '*.txt'); rc=$?
check "every code under 932" "$expected" "$out"
check "found status" 0 "$rc"

out=$("$TIRN_TOOL" grep '本語の' . '*.TXT'); rc=$?
check "no sub folders" 4 "$(printf '%s\n' "$out" | wc -l)"
out=$("$TIRN_TOOL" grep --options P 'jis' . 'jis.*'); rc=$?
check "full path" "$(pwd -P)/jis.txt(1): 日本語の行 jis" "$out"

out=$(TIRN_CODEPAGE=1252 "$TIRN_TOOL" grep --options U '本語の' . '*.txt')
check "under 1252 only the Unicode files" 'utf16.txt(1): 日本語の行 utf16
"sub dir/utf8 name.txt"(3): 日本語の行 utf8' "$out"

out=$("$TIRN_TOOL" grep 'no such text' . '*.*'); rc=$?
check "nothing found" "1:" "$rc:$out"
"$TIRN_TOOL" grep x "$work/missing" '*.*' 2>/dev/null; rc=$?
check "missing folder" 2 "$rc"
out=$("$TIRN_TOOL" grep --options RU '日.語の行 (euc|jis)$' . '*.txt'); rc=$?
check "an expression in every code" 'euc.txt(2): 日本語の行 euc
jis.txt(1): 日本語の行 jis' "$out"
check "an expression found" 0 "$rc"
err=$("$TIRN_TOOL" grep --options R 'a(b' . '*.*' 2>&1 >/dev/null); rc=$?
check "a refused expression" 2 "$rc"
[ -n "$err" ] || { echo "FAIL refused expression has no message"; fail=1; }
"$TIRN_TOOL" grep x . 2>/dev/null; rc=$?
check "too few arguments" 2 "$rc"
"$TIRN_TOOL" grep --help | grep -q "Exit status" || { echo "FAIL help"; fail=1; }
exit $fail
