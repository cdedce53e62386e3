#!/bin/bash
# Times `tirn-tool compare` beside `diff` on two generated files of SIZE_MB
# (default 100) whose lines differ in 1% (changed, inserted and removed lines),
# in one run on the same files, and reports the ratio and peak memory.
#   bench/compare_diff.sh [TIRN_TOOL] [SIZE_MB]
set -uo pipefail
tool=${1:-build/bin/tirn-tool}
size_mb=${2:-100}
work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$work/a.txt" "$work/b.txt" "$size_mb" <<'PY'
import random, sys
a_path, b_path, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
random.seed(11)
words = ["text", "editor", "line", "compare", "file", "version", "change", "12345", "value", "the", "of"]
with open(a_path, "w") as a, open(b_path, "w") as b:
    written, n = 0, 0
    while written < mb * 1000 * 1000:
        n += 1
        line = f"{n} " + " ".join(random.choice(words) for _ in range(random.randint(4, 12))) + "\n"
        a.write(line)
        written += len(line)
        r = random.random()
        if r < 0.004:
            b.write(line.rstrip("\n") + " changed\n")
        elif r < 0.007:
            b.write("inserted " + line)
            b.write(line)
        elif r < 0.010:
            pass  # removed from b
        else:
            b.write(line)
PY
echo "files: $(stat -c %s "$work/a.txt") and $(stat -c %s "$work/b.txt") bytes, $(wc -l < "$work/a.txt") lines"
cat "$work/a.txt" "$work/b.txt" > /dev/null   # warm the page cache for both alike

RUNS=3
source "$(dirname "${BASH_SOURCE[0]}")/peer_timing.sh"
run compare "$tool" compare "$work/a.txt" "$work/b.txt"
run diff diff "$work/a.txt" "$work/b.txt"
echo "lines marked by compare: $(wc -l < "$work/out.compare"); diff output lines: $(grep -c '^[<>]' "$work/out.diff")"

echo
echo "uptime: $(uptime)"
echo "                  wall    cpu"
echo "compare / diff    $(ratio "${secs[compare]}" "${secs[diff]}")    $(ratio "${cpu[compare]}" "${cpu[diff]}")   (target <= 1)"
