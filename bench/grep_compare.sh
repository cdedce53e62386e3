#!/bin/bash
# Times `tirn-tool grep` on a generated tree of files in four character codes
# (Shift_JIS, EUC-JP, UTF-8, UTF-16) beside `grep -rn` and `rg -n` for an
# ASCII literal (and one that no file holds), and, for a Japanese pattern,
# beside the best plain pipeline: one `grep -rn` pass per code with the
# pattern converted by iconv.
#   bench/grep_compare.sh [TIRN_TOOL] [FILES] [SIZE_MB]
# TIRN_BENCH_TREE=DIR keeps the generated tree there (made once, reused by
# later runs of the same size) instead of a temporary folder.
set -uo pipefail
tool=${1:-build/bin/tirn-tool}
files=${2:-20000}
size_mb=${3:-500}
work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-grep-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=${TIRN_BENCH_TREE:-$work/tree}
export TIRNHOME="$work/home" TIRN_CODEPAGE=932
mkdir -p "$TIRNHOME"
printf '[Options]\r\nEUCRead=1\r\n' > "$TIRNHOME/tirn.ini"

[[ -f "$tree/.made-$files-$size_mb" ]] || python3 - "$tree" "$files" "$size_mb" <<'PY'
import os, random, sys
root, files, mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(11)
words = ["日本語", "テキスト", "エディタ", "漢字", "かな", "文字コード", "改行", "text", "editor",
         "line", "12345", "ASCII", "buffer", "、", "。"]
codes = [("cp932", b"", "\r\n"), ("euc_jp", b"", "\n"), ("utf-8", b"", "\n"), ("utf-16-le", b"\xff\xfe", "\r\n")]
per_file = mb * 1000 * 1000 // files
lines = []
for _ in range(4000):
    lines.append(" ".join(random.choice(words) for _ in range(random.randint(4, 14))))
for i in range(files):
    folder = os.path.join(root, "d%03d" % (i % 200), "s%d" % (i % 7))
    os.makedirs(folder, exist_ok=True)
    enc, bom, eol = codes[i % 4]
    out, size, n = [], 0, random.randrange(len(lines))
    while size < per_file:
        line = lines[n % len(lines)]
        if n % 997 == 0:
            line += " needle42 日本語の行"
        out.append(line)
        size += len(line) * (2 if enc == "utf-16-le" else 1) + 2
        n += 1
    with open(os.path.join(folder, "f%05d.txt" % i), "wb") as f:
        f.write(bom + (eol.join(out) + eol).encode(enc))
open(os.path.join(root, ".made-%d-%d" % (files, mb)), "w").close()
PY
echo "tree: $(find "$tree" -type f -name "*.txt" | wc -l) files, $(du -sm "$tree" | cut -f1) MB"
find "$tree" -type f -exec cat {} + > /dev/null   # warm the page cache for everyone alike

declare -A secs cpu
TIMEFORMAT='%3R %3U %3S'
run() {
    local name=$1; shift
    local best="" bestCpu=""
    for _ in 1 2 3; do
        { time "$@" > "$work/out.$name" 2>/dev/null; } 2> "$work/time"
        read -r t u s < "$work/time"
        c=$(awk "BEGIN{print $u + $s}")
        if [[ -z "$best" ]] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
        if [[ -z "$bestCpu" ]] || awk "BEGIN{exit !($c < $bestCpu)}"; then bestCpu=$c; fi
    done
    secs[$name]=$best
    cpu[$name]=$bestCpu
    printf '%-22s wall %8.3f s  cpu %8.3f s  %7d lines\n' "$name" "$best" "$bestCpu" "$(wc -l < "$work/out.$name")"
}
pipeline() {
    # The pattern in each code the tree holds, one grep pass each.
    for enc in CP932 EUC-JP UTF-8; do
        grep -rnaF "$(printf '日本語の行' | iconv -t "$enc")" "$tree"
    done
    grep -rnaP "$(printf '日本語の行' | iconv -t UTF-16LE | od -An -tx1 | tr -s ' \n' ' ' | sed 's/ $//; s/ /\\x/g')" "$tree"
}

run "tirn-tool grep" "$tool" grep --options U needle42 "$tree" '*.*'
run "grep -rn" grep -rn needle42 "$tree"
command -v rg > /dev/null && run "rg -n" rg -n --no-heading -uu needle42 "$tree"
# A literal no file holds: the look at raw bytes alone, file by file.
run "tirn-tool grep (none)" "$tool" grep --options U zzqqxx "$tree" '*.*'
run "grep -rn (none)" grep -rn zzqqxx "$tree"
run "tirn-tool grep (ja)" "$tool" grep --options U '日本語の行' "$tree" '*.*'
run "iconv+grep pipeline" pipeline

ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"n/a\" }"; }
echo
echo "uptime: $(uptime)"
echo "                           wall    cpu"
echo "tirn / grep -rn (ASCII)    $(ratio "${secs[tirn-tool grep]}" "${secs[grep -rn]}")    $(ratio "${cpu[tirn-tool grep]}" "${cpu[grep -rn]}")   (target <= 1.2)"
echo "tirn / rg -n (ASCII)       $(ratio "${secs[tirn-tool grep]}" "${secs[rg -n]:-0}")    $(ratio "${cpu[tirn-tool grep]}" "${cpu[rg -n]:-0}")"
echo "tirn / grep -rn (absent)   $(ratio "${secs[tirn-tool grep (none)]}" "${secs[grep -rn (none)]}")    $(ratio "${cpu[tirn-tool grep (none)]}" "${cpu[grep -rn (none)]}")"
echo "tirn / pipeline (Japanese) $(ratio "${secs[tirn-tool grep (ja)]}" "${secs[iconv+grep pipeline]}")    $(ratio "${cpu[tirn-tool grep (ja)]}" "${cpu[iconv+grep pipeline]}")"
