# Saving onto every kind of target a user meets: symbolic links, chains of
# them and loops, devices, FIFOs, hard links, kept mode, owner and extended
# attributes, a read-only folder, and a sticky folder with another owner.

rel_kinds_src="$rel_work/kinds-src.txt"

# Resaves the source onto $1; status in $rel_rc, messages in $rel_err.
rel_save_onto() {
    rel_err=$(timeout 20 "$TIRN_TOOL" resave "$rel_kinds_src" "$1" 2>&1)
    rel_rc=$?
}

rel_kinds_links() {
    local d="$rel_work/kinds-links"
    mkdir -p "$d/real"
    printf 'old\n' >"$d/real/a.txt"
    ln -s real/a.txt "$d/link.txt"
    ln -s "$d/link.txt" "$d/chain.txt"
    rel_save_onto "$d/chain.txt"
    rel_expect "save through a chain of links" [ "$rel_rc" = 0 ]
    rel_expect "the file a chain names gets the text" rel_same "$d/real/a.txt" "$rel_kinds_src"
    rel_expect "the links stay links" [ -L "$d/link.txt" -a -L "$d/chain.txt" ]

    ln -s loop-b "$d/loop-a"
    ln -s loop-a "$d/loop-b"
    rel_save_onto "$d/loop-a"
    rel_expect "a link loop fails" [ "$rel_rc" = 1 ]
    rel_expect "a link loop is reported as one" grep -q "Too many levels of symbolic links" <<<"$rel_err"
    rel_expect "a link loop stays a link" [ -L "$d/loop-a" ]
    rel_expect "no temporary file beside a loop" rel_no_temporaries "$d/loop-a"
}

rel_kinds_not_files() {
    local d="$rel_work/kinds-special"
    mkdir -p "$d"
    mkfifo "$d/fifo"
    rel_save_onto "$d/fifo"
    rel_expect "a FIFO is refused, not waited on" [ "$rel_rc" = 1 ]
    rel_expect "a FIFO gets its message" grep -q "not a regular file" <<<"$rel_err"
    rel_expect "the FIFO stays one" [ -p "$d/fifo" ]
    if rel_is_root; then
        mknod "$d/full" c 1 7
        rel_save_onto "$d/full"
        rel_expect "a device is refused" [ "$rel_rc" = 1 ]
        rel_expect "the device node stays one" [ -c "$d/full" ]
        rel_expect "no temporary file beside a device" rel_no_temporaries "$d/full"
    else
        rel_skip "device node: needs root"
    fi
}

rel_kinds_attributes() {
    local d="$rel_work/kinds-attr"
    mkdir -p "$d"
    printf 'old\n' >"$d/a.txt"
    ln "$d/a.txt" "$d/hard.txt"
    rel_save_onto "$d/a.txt"
    rel_expect "a hard link sees the saved text" rel_same "$d/hard.txt" "$rel_kinds_src"

    printf 'old\n' >"$d/b.txt"
    chmod 640 "$d/b.txt"
    if command -v setfattr >/dev/null && setfattr -n user.tirn -v kept "$d/b.txt" 2>/dev/null; then
        rel_save_onto "$d/b.txt"
        rel_expect "an extended attribute is kept" [ "$(getfattr --only-values -n user.tirn "$d/b.txt" 2>/dev/null)" = kept ]
    else
        rel_skip "extended attributes: setfattr missing or not supported here"
        rel_save_onto "$d/b.txt"
    fi
    rel_expect "the mode is kept" [ "$(stat -c %a "$d/b.txt")" = 640 ]
    if rel_is_root; then
        chown nobody:nogroup "$d/b.txt"
        rel_save_onto "$d/b.txt"
        rel_expect "the owner is kept" [ "$(stat -c %U:%G "$d/b.txt")" = nobody:nogroup ]
        rel_expect "the text is saved for another owner" rel_same "$d/b.txt" "$rel_kinds_src"
    else
        rel_skip "owner kept: needs root to give a file away"
    fi
}

# Folders that refuse a rename: read-only for this user, or sticky with the
# file and the folder belonging to others. The file is writable, so the save
# goes in place and works.
rel_kinds_folders() {
    local d="$rel_work/kinds-folders"
    mkdir -p "$d/ro" "$d/sticky"
    if rel_is_root; then
        printf 'old\n' >"$d/ro/a.txt"
        chown nobody "$d/ro/a.txt"
        chmod 555 "$d/ro"
        rel_err=$(rel_as nobody timeout 20 "$TIRN_TOOL" resave "$rel_kinds_src" "$d/ro/a.txt" 2>&1); rel_rc=$?
        rel_expect "a file in a read-only folder is saved ($rel_err)" [ "$rel_rc" = 0 ]
        rel_expect "in place, in a read-only folder" rel_same "$d/ro/a.txt" "$rel_kinds_src"

        chmod 1777 "$d/sticky"
        printf 'old\n' >"$d/sticky/a.txt"
        chown nobody "$d/sticky/a.txt"
        chmod 666 "$d/sticky/a.txt"
        rel_err=$(rel_as daemon timeout 20 "$TIRN_TOOL" resave "$rel_kinds_src" "$d/sticky/a.txt" 2>&1); rel_rc=$?
        rel_expect "a sticky folder's file of another owner is saved ($rel_err)" [ "$rel_rc" = 0 ]
        rel_expect "in place, in a sticky folder" rel_same "$d/sticky/a.txt" "$rel_kinds_src"
        rel_expect "the sticky file keeps its owner and one name" \
            [ "$(stat -c %U:%h "$d/sticky/a.txt")" = nobody:1 ]
        rel_expect "no temporary file in the sticky folder" rel_no_temporaries "$d/sticky/a.txt"
        chmod 755 "$d/ro"
    else
        rel_skip "read-only and sticky folders: need root to act as other users"
    fi
}

rel_file_kinds() {
    printf 'the saved text\nline two\n' >"$rel_kinds_src"
    rel_kinds_links
    rel_kinds_not_files
    rel_kinds_attributes
    rel_kinds_folders
}
