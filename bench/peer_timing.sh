# Timing helpers for the scripts that run our programs beside their peers.
# Sourced after `work` (a scratch folder) is set; RUNS (default 5) is the count.

# run NAME CMD...: best wall time and best CPU time (user + system) of RUNS
# runs, to the millisecond, and the peak RSS; the last run's output is kept in
# $work/out.NAME. On a shared machine the CPU time is the steadier figure.
declare -A secs cpu rss
TIMEFORMAT='%3R %3U %3S'
run() {
    local name=$1; shift
    local best="" bestCpu="" peak=0
    for _ in $(seq "${RUNS:-5}"); do
        { time /usr/bin/time -f "%M" -o "$work/rss" "$@" > "$work/out.$name" 2>/dev/null; } 2> "$work/time"
        read -r t u s < "$work/time"
        m=$(tail -n 1 "$work/rss")   # after "Command exited with non-zero status" (diff's 1)
        c=$(awk "BEGIN{print $u + $s}")
        if [[ -z "$best" ]] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
        if [[ -z "$bestCpu" ]] || awk "BEGIN{exit !($c < $bestCpu)}"; then bestCpu=$c; fi
        (( m > peak )) && peak=$m
    done
    secs[$name]=$best
    cpu[$name]=$bestCpu
    rss[$name]=$peak
    printf '%-18s wall %7.3f s  cpu %7.3f s  %9d KB\n' "$name" "$best" "$bestCpu" "$peak"
}

# ratio A B: A / B with two decimals, "n/a" when B is 0.
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"n/a\" }"; }
