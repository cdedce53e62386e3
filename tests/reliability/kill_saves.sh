# kill -9 at random moments of saves of a 50 MB file: the target is always
# whole (the old text or the new one; written in place, the old text is at
# least whole in the backup made first), and the next save leaves no
# temporary file and no second name behind.
# Uses: rel_kill_trials (how many per kind of target).

rel_kill_make_texts() {
    rel_old="$rel_work/kill-old.txt"
    rel_new="$rel_work/kill-new.txt"
    yes 'the old text of a large file, one line of it: 0123456789' | head -c 52428800 >"$rel_old"
    yes 'the new text, with longer lines than the old one had: abcdefghijklmnopqrstuvwxyz' | head -c 55000000 >"$rel_new"
}

# The time a whole save takes, in milliseconds.
rel_kill_measure() {
    local dir="$rel_work/kill-measure" start end
    mkdir -p "$dir"
    cp "$rel_old" "$dir/t.txt"
    start=$(date +%s%N)
    "$TIRN_TOOL" resave "$rel_new" "$dir/t.txt" 2>/dev/null
    end=$(date +%s%N)
    rm -rf "$dir"
    rel_kill_ms=$(( (end - start) / 1000000 ))
    (( rel_kill_ms > 0 )) || rel_kill_ms=1
}

rel_kill_trial() {  # plain|linked
    local kind=$1 dir="$rel_work/kill-$1" pid delay
    rm -rf "$dir"; mkdir -p "$dir"
    cp "$rel_old" "$dir/t.txt"
    [[ $kind == linked ]] && ln "$dir/t.txt" "$dir/other-name.txt"
    delay=$(( (RANDOM * 32768 + RANDOM) % (rel_kill_ms + rel_kill_ms / 5) ))
    "$TIRN_TOOL" resave "$rel_new" "$dir/t.txt" 2>/dev/null &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if rel_same "$dir/t.txt" "$rel_old" || rel_same "$dir/t.txt" "$rel_new"; then
        rel_ok
    elif [[ $kind == linked ]] && rel_same "$dir/t.t01" "$rel_old"; then
        rel_ok   # killed while rewriting in place: the backup made first is whole
    else
        rel_fail "kill -9 after ${delay} ms left a damaged $kind target"
        return
    fi
    # The next save cleans up after the killed one.
    if ! "$TIRN_TOOL" resave "$rel_new" "$dir/t.txt" 2>"$dir/err"; then
        rel_fail "the save after a kill failed: $(cat "$dir/err")"
        return
    fi
    rel_expect "new text after the next save ($kind)" rel_same "$dir/t.txt" "$rel_new"
    rel_expect "no temporary file after the next save ($kind, killed at ${delay} ms)" rel_no_temporaries "$dir/t.txt"
    if [[ $kind == plain ]]; then
        rel_expect "one name after the next save" [ "$(stat -c %h "$dir/t.txt")" = 1 ]
    else
        rel_expect "the other name sees the new text" rel_same "$dir/other-name.txt" "$rel_new"
    fi
}

rel_kill_saves() {
    rel_kill_make_texts
    rel_kill_measure
    echo "kill -9 during saves: a whole save takes ${rel_kill_ms} ms; ${rel_kill_trials} kills per kind"
    local i kind
    for kind in plain linked; do
        for ((i = 0; i < rel_kill_trials; ++i)); do rel_kill_trial "$kind"; done
    done
    rm -f "$rel_old" "$rel_new"
    rm -rf "$rel_work"/kill-*
}
