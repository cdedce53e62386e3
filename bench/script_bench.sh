#!/bin/bash
# Times the same integer loop (10 M iterations of arithmetic and comparisons)
# and a string-building loop in Tirn Script (tirn-tool run) and in Lua 5.4,
# and prints each CPU time and the ratio Tirn / Lua (best of three runs).
# Usage: bench/script_bench.sh [path/to/tirn-tool]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-${TIRN_TOOL:-$here/../build/bin/tirn-tool}}
lua=${LUA:-lua5.4}
command -v "$lua" >/dev/null || { echo "$lua is not installed" >&2; exit 1; }
[[ -x $tool ]] || { echo "no tirn-tool at $tool (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/int_loop.tns" <<'TNS'
Main()
    Dim i, x
    For i = 1 To 10000000
        x = x + i * 3 Mod 7
        If x > 1000000 Then x = x - 1000000
    Next
    MsgBox(Str(x))
End
TNS
cat > "$work/int_loop.lua" <<'LUA'
local x = 0
for i = 1, 10000000 do
    x = x + i * 3 % 7
    if x > 1000000 then x = x - 1000000 end
end
print(x)
LUA
cat > "$work/string_loop.tns" <<'TNS'
Main()
    Dim i, s$, total
    For i = 1 To 1000000
        s = s + Str(i Mod 10)
        If Len(s) > 100 Then
            total = total + Len(s)
            s = ""
        End If
    Next
    MsgBox(Str(total))
End
TNS
cat > "$work/string_loop.lua" <<'LUA'
local s, total = "", 0
for i = 1, 1000000 do
    s = s .. tostring(i % 10)
    if #s > 100 then
        total = total + #s
        s = ""
    end
end
print(total)
LUA

seconds() {  # runs "$@" and prints the CPU seconds it used (user + system):
            # wall time on a busy machine says more about the neighbours
    local u sys
    { TIMEFORMAT='%3U %3S'; time "$@" > "$work/last_output" 2>/dev/null; } 2> "$work/time"
    read -r u sys < "$work/time"
    awk -v u="$u" -v s="$sys" 'BEGIN { printf "%.3f", u + s }' 
}

printf "%-12s %10s %10s %8s\n" loop tirn lua "tirn/lua"
for name in int_loop string_loop; do
    best_t=999; best_l=999
    for _ in 1 2 3; do  # best of three, so a busy moment does not decide
        t=$(seconds "$tool" run "$work/$name.tns"); tout=$(cat "$work/last_output")
        l=$(seconds "$lua" "$work/$name.lua"); lout=$(cat "$work/last_output")
        [[ $tout == "$lout" ]] || { echo "$name: results differ: tirn $tout, lua $lout" >&2; exit 1; }
        best_t=$(awk -v a="$t" -v b="$best_t" 'BEGIN { print (a < b ? a : b) }')
        best_l=$(awk -v a="$l" -v b="$best_l" 'BEGIN { print (a < b ? a : b) }')
    done
    printf "%-12s %9.3fs %9.3fs %8.2f\n" "$name" "$best_t" "$best_l" \
        "$(awk -v a="$best_t" -v b="$best_l" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done
