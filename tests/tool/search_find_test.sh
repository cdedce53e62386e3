#!/bin/bash
# tirn-tool find: matches as Replace All walks them, counts, Shift_JIS and UTF-8
# files alike, and grep's exit codes for found, not found and errors.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export TIRN_CODEPAGE=932
cd "$work"

printf 'abc ABC abc\n日本語の文章\nline two\nカタカナ ｶﾀｶﾅ\n' > utf8.txt
iconv -f UTF-8 -t CP932 utf8.txt > sjis.txt

out=$("$TIRN_TOOL" find abc utf8.txt); rc=$?
check "plain matches" $'utf8.txt:1:abc\nutf8.txt:1:abc' "$out"
check "found status" 0 "$rc"
check "ignore case" "utf8.txt:3" "$("$TIRN_TOOL" find --options I --count abc utf8.txt)"
check "other letters ignored" "utf8.txt:3" "$("$TIRN_TOOL" find --options GAMIO --count abc utf8.txt)"

# The same Japanese text held in UTF-8 and in Shift_JIS gives the same matches.
for f in utf8.txt sjis.txt; do
    check "japanese in $f" "$f:2:日本語" "$("$TIRN_TOOL" find 日本語 $f)"
    check "width folding in $f" $'2\n'"$f:4:カタカナ"$'\n'"$f:4:ｶﾀｶﾅ" \
        "$("$TIRN_TOOL" find --options Z ｶﾀｶﾅ $f | wc -l; "$TIRN_TOOL" find --options Z ｶﾀｶﾅ $f)"
    check "class and star in $f (the class takes the line end)" "$f:2:の文章\\n" "$("$TIRN_TOOL" find --options R 'の[^a-z]*' $f)"
done

# Line numbers count CR LF, CR, CR CR LF and LF line ends alike, as opening the file does.
printf 'xa\r\nb\rc\r\r\nabc\nb' > mixed.txt
check "line numbers over every line end" $'mixed.txt:2:b\nmixed.txt:4:b\nmixed.txt:5:b' "$("$TIRN_TOOL" find b mixed.txt)"
check "line numbers ignoring case" $'mixed.txt:2:b\nmixed.txt:4:b\nmixed.txt:5:b' "$("$TIRN_TOOL" find --options I B mixed.txt)"
check "line numbers of an expression" $'mixed.txt:4:abc' "$("$TIRN_TOOL" find --options R 'a[a-z]+' mixed.txt)"

# A match over a line end shows \n; every line start is an empty match.
check "line end in a match" 'utf8.txt:3:two\nカタ' "$("$TIRN_TOOL" find --options R 'two\nカタ' utf8.txt)"
check "empty matches move on" "utf8.txt:5" "$("$TIRN_TOOL" find --options R --count '^' utf8.txt)"

# Nothing found: status 1; a character the file's code cannot hold finds nothing.
out=$("$TIRN_TOOL" find --count zzz utf8.txt sjis.txt); rc=$?
check "count of nothing" $'utf8.txt:0\nsjis.txt:0' "$out"
check "not found status" 1 "$rc"
"$TIRN_TOOL" find '😀' sjis.txt >/dev/null; check "unholdable character" 1 $?

# Bad patterns and unreadable files: status 2 with a message; readable files still searched.
for bad in 'a)b' '(ab' '[ab' "$(printf 'a%.0s' {1..256})"; do
    err=$("$TIRN_TOOL" find --options R "$bad" utf8.txt 2>&1 >/dev/null); rc=$?
    check "bad pattern status for ${bad:0:8}" 2 "$rc"
    [[ -n "$err" ]] || { echo "FAIL no message for ${bad:0:8}"; fail=1; }
done
out=$("$TIRN_TOOL" find abc missing.txt utf8.txt 2>err); rc=$?
check "survivor searched" $'utf8.txt:1:abc\nutf8.txt:1:abc' "$out"
check "unreadable status" 2 "$rc"
check "unreadable message" 1 "$(grep -c 'missing.txt: No such file or directory' err)"
"$TIRN_TOOL" find abc >/dev/null 2>&1; check "usage status" 2 $?
exit $fail
