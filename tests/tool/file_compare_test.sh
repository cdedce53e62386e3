#!/bin/bash
# tirn-tool compare: the lines without a counterpart in each file, Shift_JIS
# and UTF-8 versions of one text equal, exit status as diff's.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export TIRN_CODEPAGE=932

printf '日本語の見出し\n本文の一行目\n本文の二行目\n終わり\n' > "$work/utf8.txt"
iconv -f UTF-8 -t CP932 "$work/utf8.txt" > "$work/sjis.txt"
out=$("$TIRN_TOOL" compare "$work/sjis.txt" "$work/utf8.txt" 2>&1); rc=$?
check "same text in two codes" "" "$out"
check "same text status" 0 "$rc"

printf 'one\ntwo\nthree\nfour\nfive\nsix\nseven\n' > "$work/a.txt"
printf 'one\ntwo\n新しい行\nthree\nfour\nfive\nSIX\nseven\n' | iconv -f UTF-8 -t CP932 > "$work/b.txt"
out=$("$TIRN_TOOL" compare "$work/a.txt" "$work/b.txt" 2>&1); rc=$?
check "inserted and changed lines" $'<6\tsix\n>3\t新しい行\n>7\tSIX' "$out"
check "differences status" 1 "$rc"

out=$("$TIRN_TOOL" compare "$work/a.txt" "$work/missing.txt" 2>&1); rc=$?
check "missing file status" 2 "$rc"
[[ "$out" == *"missing.txt"* ]] || { echo "FAIL missing file not named: $out"; fail=1; }
"$TIRN_TOOL" compare "$work/a.txt" --match x > /dev/null 2>&1; rc=$?
check "bad option status" 2 "$rc"
exit $fail
