# Malformed files through `tirn-tool detect` and `resave` in every code, under
# both code pages: every run ends by itself with a clear status (no crash, no
# hang). And unedited round trips of well-formed text in every code are exact.

# Pieces that trouble readers: byte-order marks, cut and overlong UTF-8,
# surrogates, lone lead bytes, JIS escapes cut short, every line end, NUL,
# 0x1A, UTF-16 halves.
rel_pieces=(
    '\xef\xbb\xbf' '\xff\xfe' '\xfe\xff' '\x82' '\x81\x40' '\x82\xa0' '\xa4\xa2' '\x8e\xb1' '\x8f\xb0\xa1'
    '\x1b$B' '\x1b(B' '\x1b(J' '\x1b$@' '\x1b' '\x1b$' '\x1b(I' '\xe3\x81\x82' '\xc0\x80' '\xed\xa0\x80'
    '\xf0\x9f\x98\x80' '\xe3\x81' '\xf4\x90\x80\x80' '\r' '\n' '\r\n' '\r\r\n' '\x00' '\x1a' '\t'
    'a\x00' '\x00a' '\x00\xd8' '\xdc\x00' 'plain ascii ' '\xfd\xfe' '\x80' '\xa0' '\xff'
)

# Writes a malformed file of random pieces to $1.
rel_malformed_file() {
    local n=$((RANDOM % 300)) i
    {
        for ((i = 0; i < n; ++i)); do printf "${rel_pieces[RANDOM % ${#rel_pieces[@]}]}"; done
        # Now and then a line longer than the reader's limit, or a large random tail.
        case $((RANDOM % 8)) in
            0) head -c 70000 /dev/zero | tr '\0' 'x' ;;
            1) head -c $((RANDOM * 4)) /dev/urandom ;;
        esac
    } >"$1"
}

rel_codes=(default ansi euc jis utf16le utf16be utf8)

rel_malformed_one() {  # file
    local f=$1 cp code rc
    for cp in 932 1252; do
        TIRN_CODEPAGE=$cp timeout 20 "$TIRN_TOOL" detect "$f" >/dev/null 2>"$rel_work/mal.err"; rc=$?
        if rel_ended_normally "$rc"; then rel_ok; else
            rel_fail "detect ended with status $rc on $(mkdir -p "$rel_keep" && cp "$f" "$rel_keep/" && echo "$rel_keep/$(basename "$f")")"
        fi
        for code in "${rel_codes[@]}"; do
            TIRN_CODEPAGE=$cp timeout 20 "$TIRN_TOOL" resave "$f" "$rel_work/mal.out" --code "$code" >/dev/null 2>"$rel_work/mal.err"
            rc=$?
            if [[ $rc == 0 || $rc == 1 ]]; then rel_ok; else
                rel_fail "resave --code $code (code page $cp) ended with status $rc on $(mkdir -p "$rel_keep" && cp "$f" "$rel_keep/" && echo "$rel_keep/$(basename "$f")")"
            fi
            rm -f "$rel_work"/mal.out "$rel_work"/mal.t0* "$rel_work"/mal.out.*
        done
    done
}

# Malformed files for $1 seconds (at least $2 of them). Their outputs go to a
# tmpfs when there is one: what is tested here is reading, not syncing.
rel_malformed_files() {
    local seconds=$1 least=$2 count=0 end=$((SECONDS + $1)) scratch
    scratch=$(mktemp -d /dev/shm/tirn-rel-XXXXXX 2>/dev/null) || scratch=$(mktemp -d "$rel_work/mal-XXXXXX")
    local rel_work_saved=$rel_work
    rel_work=$scratch
    rel_keep="${TIRN_RELIABILITY_KEEP:-${TMPDIR:-/tmp}/tirn-reliability-kept}"
    while (( count < least || SECONDS < end )); do
        rel_malformed_file "$rel_work/malformed-$count.txt"
        rel_malformed_one "$rel_work/malformed-$count.txt"
        rm -f "$rel_work/malformed-$count.txt"
        count=$((count + 1))
    done
    rel_work=$rel_work_saved
    rm -rf "$scratch"
    echo "malformed files: $count files, $((count * 16)) runs of detect and resave"
}

# Well-formed text in every code, saved back unedited: byte for byte.
rel_round_trips() {
    local d="$rel_work/trips" i line text enc eol out n=0
    mkdir -p "$d"
    local samples=('ひらがなとカタカナの行です。' 'plain English words' '漢字かな交じりの文章、句読点も。' 'mixed 日本語 and ASCII 123'
        'ｶﾀｶﾅ半角' '')
    local encodings=(UTF-8 UTF-16LE UTF-16BE CP932 EUC-JP ISO-2022-JP)
    for enc in "${encodings[@]}"; do
        for eol in '\n' '\r\n' '\r' mixed; do
            text=""
            for ((i = 0; i < 40; ++i)); do
                line="${samples[RANDOM % ${#samples[@]}]}"
                [[ $enc == ISO-2022-JP && $line == *ｶ* ]] && line="かな"
                local end=$eol
                # LF and CR lines mixed keep their own ends; a single CRLF
                # would make CRLF the file's return code for every line.
                # (An empty line between a CR and an LF would make a CRLF.)
                [[ $eol == mixed ]] && { local ends=('\n' '\r'); end=${ends[RANDOM % 2]}; line=${line:-x}; }
                text+="$line$end"
            done
            text+="last line without an end"
            printf "$text" | iconv -f UTF-8 -t "$enc" >"$d/in.txt" || continue
            [[ $enc == UTF-16* && $((RANDOM % 2)) == 0 ]] && {
                if [[ $enc == UTF-16LE ]]; then printf '\xff\xfe'; else printf '\xfe\xff'; fi
                cat "$d/in.txt"
            } >"$d/bom.txt" && mv "$d/bom.txt" "$d/in.txt"
            rm -f "$d/out.txt"
            TIRN_CODEPAGE=932 "$TIRN_TOOL" resave "$d/in.txt" "$d/out.txt" 2>/dev/null
            rel_expect "round trip of $enc with line ends $eol is exact" rel_same "$d/in.txt" "$d/out.txt"
            n=$((n + 1))
        done
    done
    for f in "$TIRN_FIXTURES"/files/*.txt; do
        rm -f "$d/out.txt"
        TIRN_CODEPAGE=932 "$TIRN_TOOL" resave "$f" "$d/out.txt" 2>/dev/null
        rel_expect "round trip of $(basename "$f") is exact" rel_same "$f" "$d/out.txt"
        n=$((n + 1))
    done
    echo "round trips: $n unedited saves"
    rm -rf "$d"
}
