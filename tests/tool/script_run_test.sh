#!/bin/bash
# tirn-tool run: output of message boxes, compile errors as FILE(LINE): TEXT
# with exit 1, run-time stops on stderr, the .TNX freshness rules.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cp "$TIRN_FIXTURES"/script/*.tns "$work"/
cd "$work"

out=$("$TIRN_TOOL" run hello.tns 2>&1); rc=$?
check "hello output" $'Hello, world\n1 4 9' "$out"
check "hello status" 0 "$rc"

out=$("$TIRN_TOOL" run syntax_error.tns 2>&1); rc=$?
check "compile error text" "./syntax_error.tns(3): Syntax error." "$out"
check "compile error status" 1 "$rc"

out=$("$TIRN_TOOL" run divide_by_zero.tns 2>/dev/null); rc=$?
check "a stopped run prints nothing on stdout" "" "$out"
check "a stopped run fails" 3 "$rc"
err=$("$TIRN_TOOL" run divide_by_zero.tns 2>&1 >/dev/null)
check "stop message" $'Tirn Script: Division by zero.\nThe script was stopped.\nStopped in Main, at line 3 of divide_by_zero.tns.' "$err"

# Run-time stops say where: procedure, line and file (exit status 3 each).
stops=(
    "index.tns" $'Sub Fill(i)\nDim a(3)\na(i) = 1\nEnd\nMain()\nFill(4)\nEnd\n'
    $'Array index out of range.\nThe script was stopped.\nStopped in Fill, at line 3 of index.tns.'
    "deep.tns" $'Function Deep(n)\nReturn Deep(n + 1)\nEnd\nMain()\nDeep(1)\nEnd\n'
    $'Stack overflow!!\nStopped in Deep, at line 2 of deep.tns.'
)
for ((i = 0; i < ${#stops[@]}; i += 3)); do
    printf '%s' "${stops[i+1]}" > "${stops[i]}"
    err=$("$TIRN_TOOL" run "${stops[i]}" 2>&1 >/dev/null); rc=$?
    check "stop place in ${stops[i]}" "Tirn Script: ${stops[i+2]}" "$err"
    check "stop status of ${stops[i]}" 3 "$rc"
done

# A compiled file read back has no map: the stop says what, not where.
cp divide_by_zero.tns dz.tns
"$TIRN_TOOL" run dz.TNX >/dev/null 2>&1
err=$("$TIRN_TOOL" run dz.TNX 2>&1 >/dev/null); rc=$?
check "stop from a read .TNX" $'Tirn Script: Division by zero.\nThe script was stopped.' "$err"
check "stop status from a read .TNX" 3 "$rc"

# --help is help, never a script called "--help".
out=$("$TIRN_TOOL" run --help 2>&1); rc=$?
check "run --help" $'usage: tirn-tool run SCRIPT\n\ncompile and run a Tirn Script (.TNS or .TNX).' "$out"
check "run --help status" 0 "$rc"

# A bare name is looked for in the user data folder first.
mkdir -p home
printf 'Main()\nMsgBox("from home")\nEnd\n' > home/Greet.TNS
out=$(cd /tmp && "$TIRN_TOOL" run greet 2>&1); rc=$?
check "user data folder, case-insensitive" "from home" "$out"

# Asking for the .TNX compiles and writes it; a newer source rebuilds it.
out=$("$TIRN_TOOL" run hello.TNX 2>&1)
check "first .TNX run" $'Hello, world\n1 4 9' "$out"
[[ -f hello.TNX || -f hello.tnx ]] || { echo "FAIL .TNX not written"; fail=1; }
tnx=$(ls hello.[Tt][Nn][Xx])
touch -d '2000-01-01' "$tnx"
printf 'Main()\nMsgBox("changed")\nEnd\n' > hello.tns
out=$("$TIRN_TOOL" run hello.TNX 2>&1)
check "stale .TNX rebuilt" "changed" "$out"
# A .TNX with another compiler version is rebuilt too.
printf '\x01' | dd of="$tnx" bs=1 seek=80 conv=notrunc status=none
touch -d '2030-01-01' "$tnx"
out=$("$TIRN_TOOL" run hello.TNX 2>&1)
check "wrong version rebuilt" "changed" "$out"

exit $fail
