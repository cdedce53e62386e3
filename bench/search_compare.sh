#!/bin/bash
# Times `tirn-tool find --count` on a generated 100 MB Shift_JIS file, and on
# the same text in UTF-8 and EUC-JP, beside grep -c and rg -c on the same bytes
# (C locale, the pattern in the file's code), for an ASCII literal, a Japanese
# literal, a literal with ignore case and an expression with a class and a
# star, and reports ratios and peak memory. Counts differ in kind: grep and rg
# count matching lines, tirn-tool counts matches.
#   bench/search_compare.sh [TIRN_TOOL] [SIZE_MB] [CODES]
# CODES: any of sjis utf8 euc (default: all three).
set -uo pipefail
tool=${1:-build/bin/tirn-tool}
size_mb=${2:-100}
codes=${3:-sjis utf8 euc}
command -v rg > /dev/null || {
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -qq ripgrep > /dev/null 2>&1 || echo "(ripgrep could not be installed: rg is left out)"
}
work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
file="$work/sjis.txt"

source "$(dirname "${BASH_SOURCE[0]}")/sjis_text.sh"
make_sjis_text "$file" "$size_mb"
bytes=$(stat -c %s "$file")
echo "file: $bytes bytes, $(wc -l < "$file") lines (Shift_JIS, CRLF)"
cat "$file" > /dev/null
export LC_ALL=C TIRN_CODEPAGE=932

declare -A cpu secs rss
TIMEFORMAT='%3R %3U %3S'
run() {  # NAME CMD...: best wall and CPU time of three runs, peak RSS, the printed count
    local name=$1; shift
    local best="" bestCpu="" peak=0
    for _ in 1 2 3; do
        { time /usr/bin/time -f "%M" -o "$work/rss" "$@" > "$work/out" 2>&1; } 2> "$work/time"
        read -r t u s < "$work/time"
        m=$(tail -1 "$work/rss")  # after "Command exited with non-zero status" when it did
        c=$(awk "BEGIN{print $u + $s}")
        if [[ -z "$best" ]] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
        if [[ -z "$bestCpu" ]] || awk "BEGIN{exit !($c < $bestCpu)}"; then bestCpu=$c; fi
        (( m > peak )) && peak=$m
    done
    secs[$name]=$best; cpu[$name]=$bestCpu; rss[$name]=$peak
    printf '%-28s wall %7.3f s  cpu %7.3f s  %9d KB  count %s\n' "$name" "$best" "$bestCpu" "$peak" \
        "$(tail -1 "$work/out" | sed 's/.*://')"
}
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"n/a\" }"; }

# EUC-JP is detected only with EUCRead on, as a Japanese user sets it.
export TIRNHOME="$work/home"
mkdir -p "$TIRNHOME"
printf '[Options]\r\nEUCRead=1\r\n' > "$TIRNHOME/tirn.ini"
declare -A iconvName=([sjis]=CP932 [utf8]=UTF-8 [euc]=EUC-JP)
inCode() { printf '%s' "$1" | iconv -f UTF-8 -t "${iconvName[$code]}"; }
# rg takes patterns in UTF-8: other bytes go to it as byte escapes.
rgBytes() { printf '(?-u)'; inCode "$1" | od -An -tx1 -v | tr -d ' \n' | sed 's/\(..\)/\\x\1/g'; }
for code in $codes; do
    target="$work/$code.txt"
    if [[ $code == sjis ]]; then target=$file; else iconv -f CP932 -t "${iconvName[$code]}" "$file" > "$target"; fi
    cat "$target" > /dev/null
    echo "=== $code: $(stat -c %s "$target") bytes"
    # name | tirn options | pattern (UTF-8) | grep and rg options | grep pattern (bytes) | rg pattern
    cases=(
        "ascii literal||editor|-F|editor|editor"
        "japanese literal||漢字||$(inCode 漢字)|$(rgBytes 漢字)"
        "ignore case|I|EDITOR|-i|EDITOR|EDITOR"
        "class and star|R|e[a-z]*r||e[a-z]*r|e[a-z]*r"
    )
    for c in "${cases[@]}"; do
        IFS='|' read -r name opts pattern gopts gpattern rpattern <<< "$c"
        echo "--- $name ($code)"
        run "tirn-tool find --count" "$tool" find ${opts:+--options $opts} --count "$pattern" "$target"
        run "grep -c" grep -c $gopts -- "$gpattern" "$target"
        command -v rg > /dev/null && run "rg -c" rg -c $gopts -- "$rpattern" "$target"
        echo "tirn / grep  wall $(ratio "${secs[tirn-tool find --count]}" "${secs[grep -c]}")  cpu $(ratio "${cpu[tirn-tool find --count]}" "${cpu[grep -c]}")   (target <= 1.2)"
    done
    [[ $code == sjis ]] || rm -f "$target"
done
echo
echo "uptime: $(uptime)"
