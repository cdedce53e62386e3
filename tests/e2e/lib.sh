# Shared helpers for end-to-end tests: a private X server, the real binary,
# xdotool to drive it and screenshots of what a user would see.
set -euo pipefail

E2E_OUT="${TIRN_E2E_OUT:-/tmp/tirn-e2e}"
mkdir -p "$E2E_OUT"
E2E_TMP="$(mktemp -d)"
E2E_PIDS=()

e2e_cleanup() {
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_x() {
  local d
  for d in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] && continue
    # -noreset: by default the server resets when its last client leaves, and an
    # editor started again at that moment finds no display.
    Xvfb ":$d" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    local xpid=$!
    E2E_PIDS+=($xpid)
    export DISPLAY=":$d"
    for _ in $(seq 50); do
      # Another test may have taken the display a moment earlier: then our
      # Xvfb has ended and the display is someone else's, which goes away
      # with that test.
      if xdotool getdisplaygeometry >/dev/null 2>&1; then
        sleep 0.3
        kill -0 "$xpid" 2>/dev/null && return 0
        break
      fi
      kill -0 "$xpid" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "e2e: no X server could be started" >&2
  return 1
}

# Runs the editor with its own data folder; sets TIRN_PID.
e2e_start_tirn() {
  export TIRNHOME="${TIRNHOME:-$E2E_TMP/home}"
  mkdir -p "$TIRNHOME"
  QT_QPA_PLATFORM=xcb "$TIRN_BIN" "$@" >"$E2E_TMP/tirn.log" 2>&1 &
  TIRN_PID=$!
  E2E_PIDS+=($TIRN_PID)
}

# Waits until a window whose name matches $1 is mapped; prints its id.
e2e_wait_window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "e2e: no window named '$1' appeared" >&2
  cat "$E2E_TMP/tirn.log" >&2 || true
  return 1
}

# Waits for a process to end within $2 seconds; fails otherwise.
e2e_wait_exit() {
  for _ in $(seq $(( ${2:-10} * 10 ))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "e2e: process $1 did not exit" >&2
  return 1
}

# Gives a window the keyboard focus (there is no window manager under Xvfb).
e2e_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}

e2e_screenshot() {
  import -window root "$E2E_OUT/$1.png"
  echo "screenshot: $E2E_OUT/$1.png"
}

# --- start-up, instances and auto-save ----------------------------------------
# A fresh user data folder whose INI asks for auto-save after one idle second.
e2e_autosave_home() {
  export TIRNHOME="$E2E_TMP/${1:-home}"
  mkdir -p "$TIRNHOME"
  printf '[Settings]\nAutoSaveSec=1\n' >"$TIRNHOME/tirn.ini"
}

# Waits until the data folder holds an auto-save copy; prints the newest one.
e2e_wait_autosave() {
  local f=""
  for _ in $(seq $(( ${1:-10} * 10 ))); do
    f="$(ls -t "$TIRNHOME"/*.AUT 2>/dev/null | head -1 || true)"
    [ -n "$f" ] && [ -n "$(ls "$TIRNHOME"/Tirn*.REC 2>/dev/null)" ] && { sleep 0.3; echo "$f"; return 0; }
    sleep 0.1
  done
  echo "e2e: no auto-save appeared in $TIRNHOME" >&2
  ls -la "$TIRNHOME" >&2
  return 1
}

# Waits until $1 documents have auto-save copies; prints their texts sorted,
# each followed by a space (one-line documents read as "Xb Ya ").
e2e_autosaved_texts() {
  for _ in $(seq 100); do
    [ "$(ls "$TIRNHOME"/*.AUT 2>/dev/null | wc -l)" -ge "$1" ] && break
    sleep 0.1
  done
  sleep 0.3
  cat "$TIRNHOME"/*.AUT | sort | tr '\n' ' '
}

# Waits until file $1 holds exactly the bytes of file $2 (a save or an
# auto-save that a loaded machine writes late); shows both when it never does.
e2e_wait_same() {
  for _ in $(seq $(( ${3:-20} * 10 ))); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  echo "e2e: $1 never came to hold the bytes of $2" >&2
  od -c "$1" >&2 || true
  od -c "$2" >&2
  return 1
}

# Fails with a message unless "$1" equals "$2".
e2e_expect_eq() {
  if [ "$1" != "$2" ]; then
    printf 'e2e: expected [%s]\n          got [%s]\n' "$2" "$1" >&2
    return 1
  fi
}
