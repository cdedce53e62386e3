#!/bin/bash
# tirn-tool resave: unchanged bytes by default, conversions between codes that
# agree with iconv, return codes and byte-order marks on request, clear errors.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export TIRN_CODEPAGE=932
same() {  # label file1 file2
    cmp -s "$2" "$3" || { echo "FAIL $1: $2 and $3 differ"; fail=1; }
}
files="$TIRN_FIXTURES/files"

for f in "$files"/*.txt; do
    "$TIRN_TOOL" resave "$f" "$work/out" || { echo "FAIL resave $f"; fail=1; }
    same "unchanged $(basename "$f")" "$f" "$work/out"
    rm -f "$work"/out*
done

# Shift_JIS CRLF to the other codes, against iconv.
sjis="$files/sjis_crlf.txt"
iconv -f CP932 -t UTF-8 "$sjis" > "$work/want.utf8"
"$TIRN_TOOL" resave "$sjis" "$work/u8" --code utf8
same "to UTF-8" "$work/want.utf8" "$work/u8"
"$TIRN_TOOL" resave "$sjis" "$work/euc" --code euc
iconv -f CP932 -t EUC-JP "$sjis" | tr -d '\r' > "$work/want.euc"
same "to EUC (LF)" "$work/want.euc" "$work/euc"
"$TIRN_TOOL" resave "$sjis" "$work/jis" --code JIS --eol lf
iconv -f CP932 -t ISO-2022-JP "$sjis" | tr -d '\r' > "$work/want.jis"
same "to JIS" "$work/want.jis" "$work/jis"
"$TIRN_TOOL" resave "$sjis" "$work/u16" --code utf16be --bom --eol cr
{ printf '\xfe\xff'; tr -d '\n' < "$work/want.utf8" | iconv -f UTF-8 -t UTF-16BE; } > "$work/want.u16"
same "to UTF-16BE with BOM and CR" "$work/want.u16" "$work/u16"
"$TIRN_TOOL" resave "$files/utf8_bom.txt" "$work/nobom" --no-bom
tail -c +4 "$files/utf8_bom.txt" > "$work/want.nobom"
same "BOM dropped on request" "$work/want.nobom" "$work/nobom"
"$TIRN_TOOL" resave "$files/utf8_bom.txt" "$work/back" --code sjis 2>"$work/err"
iconv -f UTF-8 -t CP932 "$work/want.nobom" > "$work/want.back"
same "UTF-8 back to Shift_JIS" "$work/want.back" "$work/back"

# Characters the target cannot hold become "?" with a warning.
printf '\xef\xbb\xbfemoji \xf0\x9f\x98\x80\n' > "$work/emoji.txt"
"$TIRN_TOOL" resave "$work/emoji.txt" "$work/emoji.out" --code ansi 2>"$work/err"; rc=$?
check "lossy save status" 0 "$rc"
check "lossy save bytes" "emoji ?" "$(cat "$work/emoji.out")"
grep -q 'saved as "?"' "$work/err" || { echo "FAIL no warning for lost characters"; fail=1; }

# Errors.
out=$("$TIRN_TOOL" resave "$work/missing" "$work/x" 2>&1); rc=$?
check "missing input status" 1 "$rc"
check "missing input message" "tirn-tool: $work/missing: No such file or directory" "$out"
head -c 70000 /dev/zero | tr '\0' 'x' > "$work/long.txt"
out=$("$TIRN_TOOL" resave "$work/long.txt" "$work/long.out" 2>&1); rc=$?
check "cut input is not written" 1 "$rc"
[[ ! -e "$work/long.out" ]] || { echo "FAIL wrote a file with cut lines"; fail=1; }
out=$("$TIRN_TOOL" resave "$sjis" "$work/nodir/out" 2>&1); rc=$?
check "unwritable output status" 1 "$rc"
# A file-size limit (ulimit -f) fails the save with its own message instead
# of killing the process with SIGXFSZ; the old file stays.
head -c 300000 /dev/zero | tr '\0' 'x' | fold -w 100 > "$work/big.txt"
printf 'old\n' > "$work/limited.out"
out=$( (ulimit -f 100; "$TIRN_TOOL" resave "$work/big.txt" "$work/limited.out") 2>&1); rc=$?
check "file-size limit status" 1 "$rc"
[[ "$out" == *"size limit"* ]] || { echo "FAIL file-size limit message: $out"; fail=1; }
check "file-size limit keeps the old file" "old" "$(cat "$work/limited.out")"
out=$("$TIRN_TOOL" resave a b --code klingon 2>&1); rc=$?
check "unknown code status" 2 "$rc"
[[ "$out" == *"unknown code 'klingon'"* ]] || { echo "FAIL unknown code message: $out"; fail=1; }
out=$("$TIRN_TOOL" resave onlyone 2>&1); rc=$?
check "one file is a usage error" 2 "$rc"
exit $fail
