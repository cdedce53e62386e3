#!/bin/bash
# ReFormat of a 10 MB Japanese text at column 40 beside `fmt -w 40`, and the
# line sort of 1,000,000 lines beside `sort` in the C locale, on the same
# generated files in one run; reports the ratios of wall-clock and of CPU time.
#   bench/format_compare.sh [FORMAT_BENCH]
set -uo pipefail
bench=${1:-build/bench/format_bench}
work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-format-XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(7)
words = ["日本語", "の", "文章", "を", "折り返す", "。", "、", "「引用」", "テキスト", "エディタ"]
out, size = [], 0
while size < 10_000_000:
    line = "".join(random.choice(words) for _ in range(60)) + ("\n" if random.random() < 0.75 else "\n\n")
    out.append(line)
    size += len(line.encode())
open(f"{work}/japanese.txt", "w", encoding="utf-8").write("".join(out))
random.seed(11)
open(f"{work}/lines.txt", "w").write("".join("".join(random.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(12)) + "\n" for _ in range(1_000_000)))
PY
seconds() { local s=$(date +%s.%N); "$@" > /dev/null; echo "$(date +%s.%N) - $s" | bc; }
# CPU seconds (user + system) of a command: on a loaded machine the fairer measure.
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}
fmt_s=$(seconds fmt -w 40 "$work/japanese.txt")
sort_s=$(LC_ALL=C seconds sort "$work/lines.txt")
fmt_cpu=$(cpu_seconds fmt -w 40 "$work/japanese.txt")
sort_cpu=$(LC_ALL=C cpu_seconds sort "$work/lines.txt")
json=$(TIRN_BENCH_JAPANESE="$work/japanese.txt" TIRN_BENCH_LINES="$work/lines.txt" \
  "$bench" --benchmark_filter='ReFormat|Sort' --benchmark_format=json 2>/dev/null)
# figure NAME FIELD: one benchmark's real_time or cpu_time, in milliseconds.
figure() {
  echo "$json" | python3 -c 'import json,sys; b={x["name"]:x for x in json.load(sys.stdin)["benchmarks"]}; print(b[sys.argv[1] + "/iterations:1"][sys.argv[2]])' "$1" "$2"
}
reformat_ms=$(figure ReFormatJapanese10MB real_time)
reformat_cpu=$(figure ReFormatJapanese10MB cpu_time)
undo_ms=$(figure ReFormatJapanese10MBKeepingUndo real_time)
undo_cpu=$(figure ReFormatJapanese10MBKeepingUndo cpu_time)
sortl_ms=$(figure SortMillionLines real_time)
sortl_cpu=$(figure SortMillionLines cpu_time)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'ReFormat 10 MB at 40: %.0f ms; fmt -w 40: %.0f ms; ratio %.2f\n' "$reformat_ms" "$(echo "$fmt_s*1000" | bc)" "$(echo "$reformat_ms/($fmt_s*1000)" | bc -l)"
printf 'the same with no undo limit (old text and output kept): %.0f ms, ratio %.2f; CPU %.0f ms\n' "$undo_ms" "$(echo "$undo_ms/($fmt_s*1000)" | bc -l)" "$undo_cpu"
printf 'sort 1,000,000 lines: %.0f ms; sort (C locale): %.0f ms; ratio %.2f\n' "$sortl_ms" "$(echo "$sort_s*1000" | bc)" "$(echo "$sortl_ms/($sort_s*1000)" | bc -l)"
printf 'CPU time: ReFormat %.0f ms, fmt %.0f ms, ratio %.2f; sort %.0f ms, sort (C locale) %.0f ms, ratio %.2f\n' \
  "$reformat_cpu" "$(echo "$fmt_cpu*1000" | bc)" "$(echo "$reformat_cpu/($fmt_cpu*1000)" | bc -l)" \
  "$sortl_cpu" "$(echo "$sort_cpu*1000" | bc)" "$(echo "$sortl_cpu/($sort_cpu*1000)" | bc -l)"
