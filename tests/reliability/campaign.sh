#!/bin/bash
# The reliability campaign against the file layer and the script machine:
# kill -9 during saves, a full disk, file-size limits, every kind of target,
# malformed files in every code, hostile scripts, and (long form) the fuzz
# targets. The short form runs under ctest; the long form by hand:
#   TIRN_TOOL=build/bin/tirn-tool tests/reliability/campaign.sh --long [SECONDS]
# SECONDS (default 300) is the time given to the malformed files and to each
# fuzz target (TIRN_RELIABILITY_KILLS, default 100, sets the kills per kind of
# target). Cases that need root (mounts, device nodes, other owners) are
# skipped with a message otherwise. Exit status: 0 when no trial failed.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export TIRN_SOURCE="${TIRN_SOURCE:-$(cd "$here/../.." && pwd)}"
export TIRN_FIXTURES="${TIRN_FIXTURES:-$TIRN_SOURCE/tests/fixtures}"
source "$here/lib.sh"
for part in kill_saves file_kinds full_disk malformed_files hostile_scripts fuzz_targets; do
    source "$here/$part.sh"
done

long=0
seconds=300
case "${1:-}" in
    --long) long=1; seconds="${2:-300}" ;;
    "" | --short) ;;
    *) echo "usage: campaign.sh [--short | --long [SECONDS]]" >&2; exit 2 ;;
esac
started=$SECONDS

# Runs one part and says how long it took.
rel_part() {
    local from=$SECONDS
    "$@"
    echo "  ($1: $((SECONDS - from)) s)"
}
if (( long )); then rel_kill_trials=${TIRN_RELIABILITY_KILLS:-100}; else rel_kill_trials=2; fi
rel_part rel_kill_saves
rel_part rel_file_kinds
rel_part rel_full_disk
if (( long )); then rel_part rel_malformed_files "$seconds" 25; else rel_part rel_malformed_files 0 12; fi
rel_part rel_round_trips
rel_part rel_hostile
(( long )) && rel_part rel_fuzz_targets "$seconds"

echo "reliability campaign ($( ((long)) && echo long || echo short ) form): $rel_trials trials," \
     "$rel_failures failures, $rel_skipped parts skipped, $((SECONDS - started)) s"
(( rel_failures == 0 ))
