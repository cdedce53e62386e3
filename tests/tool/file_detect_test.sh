#!/bin/bash
# tirn-tool detect: one tab-separated line per file as the editor would open it,
# the INI's detection switches honoured, unreadable files on stderr with exit 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export TIRN_CODEPAGE=932
cd "$TIRN_FIXTURES/files"

expected=$'empty.txt\tANSI\tno\tDefault\t1\tno
euc_lf.txt\tEUC\tno\tLF\t4\tno
jis_lf.txt\tJIS\tno\tLF\t4\tno
mixed_lf_cr.txt\tANSI\tno\tDefault\t3\tno
sjis_crlf.txt\tANSI\tno\tCRLF\t4\tno
utf16be_bom.txt\tUTF16BE\tyes\tLF\t3\tno
utf16le_bom.txt\tUTF16LE\tyes\tCRLF\t4\tno
utf8_bom.txt\tUTF8\tyes\tLF\t4\tno
utf8_cr.txt\tUTF8\tno\tCR\t4\tno'
out=$("$TIRN_TOOL" detect empty.txt euc_lf.txt jis_lf.txt mixed_lf_cr.txt sjis_crlf.txt \
      utf16be_bom.txt utf16le_bom.txt utf8_bom.txt utf8_cr.txt 2>&1); rc=$?
check "detect table" "$expected" "$out"
check "detect status" 0 "$rc"

# A Japanese system recognises EUC by default; Shift_JIS half-width katakana,
# which reads as EUC too, is not taken for it, and EUC that starts with such
# lines is still EUC.
out=$("$TIRN_TOOL" detect euc_kana_first.txt sjis_halfwidth_kana.txt sjis_kana_lines.txt); rc=$?
check "EUC and half-width katakana" $'euc_kana_first.txt\tEUC\tno\tLF\t4\tno
sjis_halfwidth_kana.txt\tANSI\tno\tLF\t2\tno
sjis_kana_lines.txt\tANSI\tno\tLF\t6\tno' "$out"

# The INI's own EUCRead holds.
printf '[Options]\r\nEUCRead=0\r\n' > "$TIRNHOME/tirn.ini"
out=$("$TIRN_TOOL" detect euc_lf.txt); rc=$?
check "EUCRead=0 from the INI" $'euc_lf.txt\tANSI\tno\tLF\t4\tno' "$out"
rm "$TIRNHOME/tirn.ini"

# Cut lines, and files that cannot be read: the rest still get their line.
head -c 70000 /dev/zero | tr '\0' 'x' > "$work/long.txt"
mkfifo "$work/fifo"
out=$("$TIRN_TOOL" detect "$work/long.txt" "$work/missing" "$work/fifo" "$work" empty.txt 2>"$work/err"); rc=$?
check "cut line and survivors" "$work/long.txt"$'\tANSI\tno\tDefault\t2\tyes\n'$'empty.txt\tANSI\tno\tDefault\t1\tno' "$out"
check "unreadable status" 1 "$rc"
check "missing file message" 1 "$(grep -c "$work/missing: No such file or directory" "$work/err")"
check "fifo refused" 1 "$(grep -c "$work/fifo\": is not a regular file\|is not a regular file" "$work/err")"
check "folder refused" 1 "$(grep -c "$work: Is a directory" "$work/err")"

out=$("$TIRN_TOOL" detect 2>&1); rc=$?
check "no files is a usage error" 2 "$rc"
[[ "$out" == usage:* ]] || { echo "FAIL usage text: $out"; fail=1; }
"$TIRN_TOOL" detect --help | grep -q "FILE<TAB>CODE<TAB>BOM<TAB>EOL<TAB>LINES<TAB>CUT" || { echo "FAIL help"; fail=1; }
exit $fail
