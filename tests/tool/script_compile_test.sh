#!/bin/bash
# tirn-tool compile: writes the .TNX beside the source (and it runs without
# the source); a compile error prints FILE(LINE): TEXT and exits 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cp "$TIRN_FIXTURES"/script/*.tns "$work"/
cd "$work"

out=$("$TIRN_TOOL" compile hello.tns 2>&1); rc=$?
check "compile status" 0 "$rc"
check "compile names the image" "hello.tnx" "$out"
check "image magic" "Tirn" "$(head -c 4 hello.tnx)"
rm hello.tns
out=$("$TIRN_TOOL" run hello.tnx 2>&1); rc=$?
check "image runs without its source" $'Hello, world\n1 4 9' "$out"

out=$("$TIRN_TOOL" compile syntax_error.tns 2>&1); rc=$?
check "error text" "syntax_error.tns(3): Syntax error." "$out"
check "error status" 1 "$rc"
[[ ! -e syntax_error.tnx ]] || { echo "FAIL image written for a bad source"; fail=1; }

# A corrupt image is refused with a message, never run.
head -c 100 hello.tnx > broken.tnx
out=$("$TIRN_TOOL" run broken.tnx 2>&1); rc=$?
check "broken image status" 1 "$rc"
[[ "$out" == *"not a valid compiled script"* ]] || { echo "FAIL broken image message: $out"; fail=1; }

exit $fail
