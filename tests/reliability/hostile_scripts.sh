# Scripts that try to hang or break the script machine: each run ends by
# itself, in time, with a clear status (0 done, 1 not compiled, 3 stopped).

rel_hostile_scripts=(
    # An endless source of zero bytes.
    'Main()\nDim h, n\nh = FOpen("/dev/zero", "r")\nFor n = 1 To 300\nFGetS(h)\nNext\nEnd\n'
    # Indices whose byte offset wraps round 32 bits.
    'Dim a(3)\nMain()\na(1073741825) = 7\nEnd\n'
    'Dim b(2, 3)\nMain()\nb(357913943, 1) = 7\nEnd\n'
    'Main()\nDim a(3)\na(-2147483647) = 1\nEnd\n'
    # Unbounded recursion.
    'Sub F(n)\nF(n + 1)\nEnd Sub\nMain()\nF(1)\nEnd\n'
    # Texts beyond every limit.
    'Main()\nDim s$\ns = Alloc(2147483647)\nEnd\n'
    'Main()\nDim s$\ns = Alloc(-1)\nStob(s, -5, 1)\nEnd\n'
    'Main()\nMsgBox(Mid("abc", -5, 2147483647) + Left("a", -1) + Right("b", 2147483647) + Chr(-1) + Space(-3))\nEnd\n'
    'Main()\nMsgBox(Str(2147483647 + 1) + Str(-2147483647 - 1) + Str((-2147483647 - 1) / (-1)) + Str((-2147483647 - 1) Mod (-1)))\nEnd\n'
    'Main()\nDim h\nh = FOpen("/proc/self/mem", "r")\nFSeek(h, -1, 0)\nFGetS(h)\nEnd\n'
    'Main()\nDim h\nFOR h = 1 To 300\nFOpen("/dev/null", "r")\nNext\nFClose(-1)\nFGetS(0)\nEnd\n'
)

rel_hostile() {
    local d="$rel_work/scripts" i rc
    mkdir -p "$d"
    for i in "${!rel_hostile_scripts[@]}"; do
        printf "${rel_hostile_scripts[$i]}" >"$d/s$i.tns"
        (cd "$d" && timeout 60 "$TIRN_TOOL" run "s$i.tns" >/dev/null 2>"$d/err")
        rc=$?
        if [[ $rc == 0 || $rc == 1 || $rc == 3 ]]; then rel_ok; else
            rel_fail "hostile script $i ended with status $rc: $(printf "${rel_hostile_scripts[$i]}" | head -3 | tr '\n' ' ') $(head -c 300 "$d/err")"
        fi
    done
    # The wrapped index stops the script with its message.
    (cd "$d" && "$TIRN_TOOL" run s1.tns >/dev/null 2>"$d/err")
    rel_expect "a wrapped index stops with its message" grep -q "Array index out of range" "$d/err"
    rm -rf "$d"
}
