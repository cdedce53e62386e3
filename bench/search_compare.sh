#!/bin/bash
# Times `tirn-tool find --count` on a generated 100 MB Shift_JIS file beside
# grep -c and rg -c on the same bytes (C locale), for an ASCII literal, a
# Japanese literal, a literal with ignore case and an expression with a class
# and a star, and reports ratios and peak memory. Counts differ in kind: grep
# and rg count matching lines, tirn-tool counts matches.
#   bench/search_compare.sh [TIRN_TOOL] [SIZE_MB]
set -uo pipefail
tool=${1:-build/bin/tirn-tool}
size_mb=${2:-100}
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

sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
# rg takes patterns in UTF-8: Shift_JIS bytes go to it as byte escapes.
rgBytes() { printf '(?-u)'; sjis "$1" | od -An -tx1 -v | tr -d ' \n' | sed 's/\(..\)/\\x\1/g'; }
# name | tirn options | pattern (UTF-8) | grep and rg options | grep pattern (bytes) | rg pattern
cases=(
    "ascii literal||editor|-F|editor|editor"
    "japanese literal||漢字||$(sjis 漢字)|$(rgBytes 漢字)"
    "ignore case|I|EDITOR|-i|EDITOR|EDITOR"
    "class and star|R|e[a-z]*r||e[a-z]*r|e[a-z]*r"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name opts pattern gopts gpattern rpattern <<< "$c"
    echo "--- $name"
    run "tirn-tool find --count" "$tool" find ${opts:+--options $opts} --count "$pattern" "$file"
    run "grep -c" grep -c $gopts -- "$gpattern" "$file"
    command -v rg > /dev/null && run "rg -c" rg -c $gopts -- "$rpattern" "$file"
    echo "tirn / grep  wall $(ratio "${secs[tirn-tool find --count]}" "${secs[grep -c]}")  cpu $(ratio "${cpu[tirn-tool find --count]}" "${cpu[grep -c]}")   (target <= 1.2)"
done
echo
echo "uptime: $(uptime)"
