# A full disk (a small tmpfs), a file-size limit and a read-only file system:
# every failed save says why, and the old text stays whole everywhere
# (plain target, hard-linked target, backup folder).

rel_disk_old="$rel_work/disk-old.txt"
rel_disk_new="$rel_work/disk-new.txt"

# Fills the file system of folder $1 until about $2 KiB are left.
rel_fill_leaving() {
    local avail
    avail=$(df -k --output=avail "$1" | tail -1)
    (( avail > $2 )) && head -c $(( (avail - $2) * 1024 )) /dev/zero >"$1/filler" 2>/dev/null
    return 0
}

rel_disk_case() {  # name folder free-KiB [linked]
    local name=$1 d=$2 free=$3 linked=${4:-}
    rm -rf "${d:?}"/* "$d"/.[!.]* 2>/dev/null
    cp "$rel_disk_old" "$d/t.txt"
    [[ -n $linked ]] && ln "$d/t.txt" "$d/other.txt"
    rel_fill_leaving "$d" "$free"
    rel_err=$("$TIRN_TOOL" resave "$rel_disk_new" "$d/t.txt" 2>&1); rel_rc=$?
    rel_expect "$name: the save fails" [ "$rel_rc" = 1 ]
    rel_expect "$name: says the disk is full ($rel_err)" grep -q "sufficient disk space" <<<"$rel_err"
    rel_expect "$name: the old text is whole" rel_same "$d/t.txt" "$rel_disk_old"
    [[ -n $linked ]] && rel_expect "$name: the other name too" rel_same "$d/other.txt" "$rel_disk_old"
    if [[ -e "$d/t.t01" ]]; then
        rel_expect "$name: a backup that exists is whole" rel_same "$d/t.t01" "$rel_disk_old"
    fi
    rel_expect "$name: no temporary file" rel_no_temporaries "$d/t.txt"
}

rel_full_disk_tmpfs() {
    local d="$rel_work/disk"
    if ! rel_is_root || ! rel_tmpfs "$d" 2m; then
        rel_skip "full disk: needs root to mount a small tmpfs"
        return
    fi
    rel_disk_case "full disk, plain target" "$d" 100
    # Room for the backup but not for the longer text: the in-place write fails
    # half way and the old bytes go back.
    rel_disk_case "full disk, hard-linked target" "$d" 420 linked
    # No room even for the backup copy.
    rel_disk_case "full disk, hard-linked target, no room for a backup" "$d" 100 linked

    # The backup folder is the full one: the cut copy is never kept, and the
    # save says so (tirn-tool answers the question with yes and prints it).
    local b="$rel_work/disk-target"
    mkdir -p "$b"
    rm -rf "${d:?}"/*
    cp "$rel_disk_old" "$b/t.txt"
    rel_fill_leaving "$d" 100
    printf '[Settings]\nTrashOutGen=3\nBackUpPath=%s/\n' "$d" >"$TIRNHOME/tirn.ini"
    rel_err=$("$TIRN_TOOL" resave "$rel_disk_new" "$b/t.txt" 2>&1); rel_rc=$?
    printf '[Settings]\nTrashOutGen=3\n' >"$TIRNHOME/tirn.ini"
    rel_expect "full backup folder: the backup failure is reported ($rel_err)" grep -q "could not be made" <<<"$rel_err"
    rel_expect "full backup folder: no cut copy is left" [ ! -e "$d/t.txt" ]
    rel_expect "full backup folder: the target is whole (old or new)" \
        bash -c "cmp -s '$b/t.txt' '$rel_disk_old' || cmp -s '$b/t.txt' '$rel_disk_new'"
    rm -rf "$b"

    # A read-only file system.
    rm -rf "${d:?}"/*
    cp "$rel_disk_old" "$d/t.txt"
    mount -o remount,ro "$d"
    rel_err=$("$TIRN_TOOL" resave "$rel_disk_new" "$d/t.txt" 2>&1); rel_rc=$?
    mount -o remount,rw "$d"
    rel_expect "read-only file system: fails" [ "$rel_rc" = 1 ]
    rel_expect "read-only file system: says so ($rel_err)" grep -qi "read-only" <<<"$rel_err"
    rel_expect "read-only file system: no disk-space message" bash -c "! grep -q 'disk space' <<<'$rel_err'"
    rel_expect "read-only file system: the text is whole" rel_same "$d/t.txt" "$rel_disk_old"
}

# ulimit -f: the write fails with EFBIG and its own message; the tool is not
# killed by SIGXFSZ.
rel_file_size_limit() {
    local d="$rel_work/limit" kind
    for kind in plain linked; do
        rm -rf "$d"; mkdir -p "$d"
        cp "$rel_disk_old" "$d/t.txt"
        [[ $kind == linked ]] && ln "$d/t.txt" "$d/other.txt"
        rel_err=$( (ulimit -f 400; "$TIRN_TOOL" resave "$rel_disk_new" "$d/t.txt") 2>&1); rel_rc=$?
        rel_expect "ulimit -f ($kind): a failed save, not a killed process (status $rel_rc)" [ "$rel_rc" = 1 ]
        rel_expect "ulimit -f ($kind): says why ($rel_err)" grep -q "size limit" <<<"$rel_err"
        rel_expect "ulimit -f ($kind): the old text is whole" rel_same "$d/t.txt" "$rel_disk_old"
        rel_expect "ulimit -f ($kind): no temporary file" rel_no_temporaries "$d/t.txt"
    done
    rm -rf "$d"
}

rel_full_disk() {
    yes 'old text on a nearly full disk 0123456789' | head -c 300000 >"$rel_disk_old"
    yes 'the new and longer text that does not fit: abcdefghijklmnopqrstuvwxyz' | head -c 900000 >"$rel_disk_new"
    rel_full_disk_tmpfs
    rel_file_size_limit
}
