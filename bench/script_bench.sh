#!/bin/bash
# Times the same programs in Tirn Script (tirn-tool run) and in Lua 5.4:
# integer loops, function calls, array access and string building
# (bench/script_programs/NAME.tns beside NAME.lua). Prints each one's CPU
# time (best of three), the ratio Tirn / Lua, and the machine's load.
# Usage: bench/script_bench.sh [path/to/tirn-tool] [NAME...]
# Lua 5.4 is Debian's lua5.4 package (apt-get install lua5.4); LUA=... picks
# another binary.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-${TIRN_TOOL:-$here/../build/bin/tirn-tool}}
shift || true
lua=${LUA:-lua5.4}
programs=$here/script_programs
command -v "$lua" >/dev/null || { echo "$lua is not installed (apt-get install lua5.4)" >&2; exit 1; }
[[ -x $tool ]] || { echo "no tirn-tool at $tool (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
    names=(int_loop mod_loop fib sub_calls sieve bubble_sort string_loop)
fi

seconds() {  # runs "$@" and prints the CPU seconds it used (user + system):
            # wall time on a busy machine says more about the neighbours
    local u sys
    { TIMEFORMAT='%3U %3S'; time "$@" > "$work/last_output" 2>/dev/null; } 2> "$work/time"
    read -r u sys < "$work/time"
    awk -v u="$u" -v s="$sys" 'BEGIN { printf "%.3f", u + s }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf "%-12s %10s %10s %8s\n" program tirn lua "tirn/lua"
worst=0
for name in "${names[@]}"; do
    # A compiled copy, so the timing is the run and not the compiler.
    cp "$programs/$name.tns" "$work/$name.tns"
    "$tool" compile "$work/$name.tns" >/dev/null
    best_t=999; best_l=999
    for _ in 1 2 3; do  # best of three, so a busy moment does not decide
        t=$(seconds "$tool" run "$work/$name.tnx"); tout=$(cat "$work/last_output")
        l=$(seconds "$lua" "$programs/$name.lua"); lout=$(cat "$work/last_output")
        [[ $tout == "$lout" ]] || { echo "$name: results differ: tirn $tout, lua $lout" >&2; exit 1; }
        best_t=$(awk -v a="$t" -v b="$best_t" 'BEGIN { print (a < b ? a : b) }')
        best_l=$(awk -v a="$l" -v b="$best_l" 'BEGIN { print (a < b ? a : b) }')
    done
    ratio=$(awk -v a="$best_t" -v b="$best_l" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    worst=$(awk -v a="$ratio" -v b="$worst" 'BEGIN { print (a > b ? a : b) }')
    printf "%-12s %9.3fs %9.3fs %8s\n" "$name" "$best_t" "$best_l" "$ratio"
done
echo "worst ratio: $worst"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
