# /A scripts edit real documents through the editor's built-ins and end with
# AppExit: the bytes written are checked in the Western and the Japanese code
# page, and a UTF-8 line the script gives back unchanged keeps its characters.
source "$TIRN_E2E_LIB"
export TIRNHOME="$E2E_TMP/home"
mkdir -p "$TIRNHOME"

# Runs the editor offscreen on a script and files; it must end by itself.
run_script() {
  local rc=0
  QT_QPA_PLATFORM=offscreen timeout 60 "$TIRN_BIN" -A "$@" >>"$E2E_TMP/tirn.log" 2>&1 || rc=$?
  e2e_expect_eq "$rc" "0"
}

# --- code page 1252 (the C locale) -------------------------------------------------
printf 'hello\r\nworld\r\n' >"$E2E_TMP/a.txt"
cat >"$E2E_TMP/west.tns" <<TNS
Main()
    Dim h
    GotoThere(2, 1)
    InsertString("big " + Chr(&HE9))
    h = GetTopLine()
    SaveThisLine(h, UCase(LoadThisLine(h)) + Str(.TotLine))
    Command("SaveFile")
    FileOpen("$E2E_TMP/b.txt", 0)
    InsertString("second")
    SaveAs("$E2E_TMP/c.txt")
    Command("AppExit")
End
TNS
printf 'x\n' >"$E2E_TMP/b.txt"
LANG=C LC_ALL=C run_script "$E2E_TMP/west.tns" "$E2E_TMP/a.txt"
e2e_expect_eq "$(od -An -tx1 "$E2E_TMP/a.txt" | tr -d ' \n')" \
  "$(printf 'HELLO3\r\nbig \xe9world\r\n' | od -An -tx1 | tr -d ' \n')"
e2e_expect_eq "$(cat "$E2E_TMP/c.txt")" "secondx"
e2e_expect_eq "$(cat "$E2E_TMP/b.txt")" "x"

# --- code page 932 -----------------------------------------------------------------
# Shift_JIS text: "日本" on line 1; the script types "語" (8CEA) before it.
printf '\x93\xfa\x96\x7b\nend\n' >"$E2E_TMP/sjis.txt"
# UTF-8 text with Greek, which Shift_JIS cannot hold: written back unchanged.
printf '\xce\xb1\xce\xb2 one\ntwo\n' >"$E2E_TMP/utf8.txt"
cat >"$E2E_TMP/japanese.tns" <<TNS
Main()
    Dim h
    GotoThere(1, 1)
    InputChar(&H8CEA)
    Command("SaveFile")
    FileOpen("$E2E_TMP/utf8.txt", 0)
    h = GetTopLine()
    SaveThisLine(h, LoadThisLine(h))
    h = GetNext(h)
    SaveThisLine(h, LoadThisLine(h) + Chr(&H8CEA))
    Command("SaveFile")
    Command("AppExit")
End
TNS
TIRN_CODEPAGE=932 run_script "$E2E_TMP/japanese.tns" "$E2E_TMP/sjis.txt"
e2e_expect_eq "$(od -An -tx1 "$E2E_TMP/sjis.txt" | tr -d ' \n')" "8cea93fa967b0a656e640a"
e2e_expect_eq "$(od -An -tx1 "$E2E_TMP/utf8.txt" | tr -d ' \n')" \
  "$(printf '\xce\xb1\xce\xb2 one\ntwo\xe8\xaa\x9e\n' | od -An -tx1 | tr -d ' \n')"
echo "script editor built-ins ok"
