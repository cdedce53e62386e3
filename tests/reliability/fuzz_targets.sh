# The long form runs every libFuzzer target for a set time when a fuzzing
# build is given (cmake -DTIRN_FUZZ=ON with clang; TIRN_FUZZ_DIR=its fuzz/
# folder), and reports executions and crashes.

rel_fuzz_targets() {  # seconds per target
    local seconds=$1 dir="${TIRN_FUZZ_DIR:-}" t name log execs
    if [[ -z $dir || ! -d $dir ]]; then
        rel_skip "fuzz targets: set TIRN_FUZZ_DIR to a -DTIRN_FUZZ=ON build's fuzz folder"
        return
    fi
    for t in "$dir"/*_fuzz; do
        [[ -x $t ]] || continue
        name=$(basename "$t")
        log="$rel_work/$name.log"
        mkdir -p "$rel_work/corpus-$name"
        "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$rel_work/" \
            "$rel_work/corpus-$name" "$TIRN_SOURCE/fuzz/corpus/$name" >"$log" 2>&1
        local rc=$?
        execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        [[ -z $execs ]] && execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
        if [[ $rc == 0 ]]; then
            rel_ok
            echo "fuzz $name: ${execs:-?} executions in ${seconds} s, no crash"
        else
            rel_fail "fuzz $name: status $rc after ${execs:-?} executions: $(grep -m1 -E 'ERROR|SUMMARY' "$log")"
            cp "$rel_work"/crash-* "$rel_work"/timeout-* "${TIRN_RELIABILITY_KEEP:-/tmp}/" 2>/dev/null
        fi
    done
}
