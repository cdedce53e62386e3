#!/bin/bash
# A script walking a 1,000,000-line document line by line (LOADTHISLINE, a
# change, SAVETHISLINE) in the real editor, started offscreen with /A, against
# sed making the same change to the file; prints both times and the ratio.
# Usage: bench/script_lines_compare.sh [path/to/tirn] [lines]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tirn=${1:-${TIRN_BIN:-$here/../build/bin/tirn}}
lines=${2:-1000000}
[[ -x $tirn ]] || { echo "no tirn at $tirn (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RUNS=${RUNS:-3}
source "$here/peer_timing.sh"

awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "line %d of the text, with words\n", i }' >"$work/orig.txt"
cat >"$work/walk.tns" <<TNS
Main()
    Dim h
    Silent()
    h = GetTopLine()
    While h <> 0
        SaveThisLine(h, LoadThisLine(h) + "!")
        h = GetNext(h)
    Wend
    NoSilent()
    Command("SaveFile")
    Command("AppExit")
End
TNS
# The last line of the file is the empty one after its final line end: sed
# leaves it alone, the script marks it too; the comparison skips it.
export TIRNHOME="$work/home"
mkdir -p "$TIRNHOME"
run tirn sh -c "cp '$work/orig.txt' '$work/t.txt' && QT_QPA_PLATFORM=offscreen '$tirn' -A '$work/walk.tns' '$work/t.txt'"
run sed sh -c "cp '$work/orig.txt' '$work/s.txt' && sed -i 's/\$/!/' '$work/s.txt'"
if ! cmp -s <(head -n "$lines" "$work/t.txt") "$work/s.txt"; then
    echo "the editor's result differs from sed's" >&2
    exit 1
fi
echo "lines $lines  load $(cut -d' ' -f1 /proc/loadavg)  tirn/sed wall $(ratio "${secs[tirn]}" "${secs[sed]}")  cpu $(ratio "${cpu[tirn]}" "${cpu[sed]}")"
