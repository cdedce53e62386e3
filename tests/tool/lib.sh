# Shared by the tirn-tool tests: a private work folder and user data folder,
# and `check NAME EXPECTED ACTUAL`, which notes a failure in $fail.
set -uo pipefail
: "${TIRN_TOOL:?}" "${TIRN_FIXTURES:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TIRNHOME="$work/home"   # keep the user's own data folder out of it
mkdir -p "$TIRNHOME"
fail=0
check() {  # name, expected, actual
    if [[ "$2" != "$3" ]]; then
        echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
    fi
}
