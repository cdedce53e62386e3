#!/bin/bash
# Times `tirn-tool detect` and `tirn-tool resave` on a generated 100 MB
# Shift_JIS file beside vim, nkf --guess, uchardet, wc -l and dd conv=fsync,
# in one run on the same file, and reports ratios and peak memory.
#   bench/file_compare.sh [TIRN_TOOL] [SIZE_MB]
set -uo pipefail
tool=${1:-build/bin/tirn-tool}
size_mb=${2:-100}
work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
file="$work/sjis.txt"

source "$(dirname "${BASH_SOURCE[0]}")/sjis_text.sh"
make_sjis_text "$file" "$size_mb"
bytes=$(stat -c %s "$file")
lines=$(wc -l < "$file")
echo "file: $bytes bytes, $lines lines (Shift_JIS, CRLF)"
cat "$file" > /dev/null  # warm the page cache for everyone alike

source "$(dirname "${BASH_SOURCE[0]}")/peer_timing.sh"

have() { command -v "$1" > /dev/null; }
run "tirn-tool detect" "$tool" detect "$file"
run "wc -l" wc -l "$file"
have vim && run "vim" vim -u NONE -es '+q!' "$file"
have nkf && run "nkf --guess" nkf --guess "$file"
have uchardet && run "uchardet" uchardet "$file"
run "tirn-tool resave" "$tool" resave "$file" "$work/out.txt"
run "dd conv=fsync" dd if="$file" of="$work/dd.txt" bs=1M conv=fsync
cmp -s "$file" "$work/out.txt" && echo "resave output identical to the input" || echo "resave output DIFFERS"

echo
echo "uptime: $(uptime)"
echo "(load above 2 on this machine stretches the CPU-bound programs' wall times most)"
echo "                    wall    cpu"
echo "detect / vim        $(ratio "${secs[tirn-tool detect]}" "${secs[vim]:-0}")    $(ratio "${cpu[tirn-tool detect]}" "${cpu[vim]:-0}")   (target <= 0.33)"
echo "detect / wc -l      $(ratio "${secs[tirn-tool detect]}" "${secs[wc -l]}")    $(ratio "${cpu[tirn-tool detect]}" "${cpu[wc -l]}")   (target <= 3)"
echo "resave / dd fsync   $(ratio "${secs[tirn-tool resave]}" "${secs[dd conv=fsync]}")    $(ratio "${cpu[tirn-tool resave]}" "${cpu[dd conv=fsync]}")   (target <= 2)"
limit_kb=$(( bytes * 13 / 10 / 1024 + 30 * 1024 ))
echo "detect peak RSS     ${rss[tirn-tool detect]} KB   (scans, keeps no lines)"
# resave holds the whole file as the editor does, so its peak bounds opening's.
echo "resave peak RSS     ${rss[tirn-tool resave]} KB   (open + save; target for open <= $limit_kb KB)"
