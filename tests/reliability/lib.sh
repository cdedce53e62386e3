# Shared by the parts of the reliability campaign: a private work folder,
# counters of trials and failures, and helpers for cases that need root.
set -uo pipefail
: "${TIRN_TOOL:?set TIRN_TOOL to the tirn-tool binary}"

rel_work=$(mktemp -d "${TMPDIR:-/tmp}/tirn-rel-XXXXXX")
chmod 755 "$rel_work"    # other users run the tool in here for the ownership cases
rel_mounts=()
rel_cleanup() {
    local m
    for m in "${rel_mounts[@]}"; do umount -l "$m" 2>/dev/null; done
    rm -rf "$rel_work"
}
trap rel_cleanup EXIT
trap "exit 130" INT TERM   # so that the clean-up runs when the campaign is stopped

export TIRNHOME="$rel_work/home"   # the user's own settings stay out of it
mkdir -p "$TIRNHOME"
chmod 755 "$TIRNHOME"
printf '[Settings]\nTrashOutGen=3\n' >"$TIRNHOME/tirn.ini"
chmod 644 "$TIRNHOME/tirn.ini"

rel_trials=0
rel_failures=0
rel_skipped=0

# pass|fail NAME [DETAIL]: one trial's outcome.
rel_ok() { rel_trials=$((rel_trials + 1)); }
rel_fail() {
    rel_trials=$((rel_trials + 1))
    rel_failures=$((rel_failures + 1))
    echo "FAIL $*" >&2
}
rel_expect() {  # name condition-as-exit-status...
    local name=$1; shift
    if "$@"; then rel_ok; else rel_fail "$name"; fi
}
rel_same() { cmp -s "$1" "$2"; }
rel_text_is() { [[ "$(cat "$1" 2>/dev/null)" == "$2" ]]; }
rel_skip() {
    rel_skipped=$((rel_skipped + 1))
    echo "SKIP $*"
}
rel_is_root() { [[ $(id -u) == 0 ]]; }
# A tmpfs of $2 at the new folder $1, unmounted when the campaign ends.
rel_tmpfs() {
    mkdir -p "$1"
    mount -t tmpfs -o "size=$2" tmpfs "$1" || return 1
    rel_mounts+=("$1")
}
# Runs the tool as another user (root only): rel_as USER ARGS...
rel_as() {
    local user=$1; shift
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups env TIRNHOME="$TIRNHOME" "$@"
}
# No hidden temporary file of a save next to $1.
rel_no_temporaries() {
    local left
    left=$(find "$(dirname "$1")" -maxdepth 1 -name ".$(basename "$1").tirn-*" | head -1)
    [[ -z "$left" ]]
}
# A run that ended by itself (not by a signal, not by the time limit).
rel_ended_normally() { (( $1 < 124 )); }
