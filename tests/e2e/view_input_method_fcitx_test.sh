# Typing Japanese through a real input method: fcitx5 with Mozc on a private
# D-Bus session under Xvfb. "nihongo" shows as it is composed in the view,
# Space converts it, Return commits it, and Ctrl+S saves 日本語 in Shift_JIS.
# Mozc refuses to run as root: as root, the test runs itself as an
# unprivileged user. Exits 77 (skipped) when the input method is not there.
source "$TIRN_E2E_LIB"

skip() { echo "SKIP: $*"; exit 77; }

qt_plugin=""
for d in /usr/lib/*/qt6/plugins/platforminputcontexts /usr/lib/qt6/plugins/platforminputcontexts; do
  [ -e "$d/libfcitx5platforminputcontextplugin.so" ] && qt_plugin="$d"
done
for tool in fcitx5 fcitx5-remote dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (packages fcitx5, dbus)"
done
[ -n "$qt_plugin" ] || skip "the Qt 6 frontend of fcitx5 is not installed (package fcitx5-frontend-qt6)"
ls /usr/lib/*/fcitx5/libmozc.so /usr/lib/fcitx5/libmozc.so >/dev/null 2>&1 ||
  [ -e /usr/lib/mozc/mozc_server ] || skip "Mozc for fcitx5 is not installed (package fcitx5-mozc)"

# --- as root: the same test as an unprivileged user --------------------------
readonly im_user=tirn-im
if [ "$(id -u)" = 0 ] && [ -z "${TIRN_IM_AS_USER:-}" ]; then
  id "$im_user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$im_user" >/dev/null 2>&1 ||
    skip "no unprivileged user to run Mozc as (useradd failed)"
  command -v setpriv >/dev/null || skip "setpriv is missing"
  run_dir="$(mktemp -d)"
  chown "$im_user": "$run_dir"
  chmod 0700 "$run_dir"
  # The binary and the test files must be reachable by that user.
  setpriv --reuid="$im_user" --regid="$im_user" --init-groups test -x "$TIRN_BIN" ||
    skip "$TIRN_BIN is not executable by $im_user"
  set +e
  setpriv --reuid="$im_user" --regid="$im_user" --init-groups --reset-env \
    env TIRN_IM_AS_USER=1 TIRN_BIN="$TIRN_BIN" TIRN_E2E_LIB="$TIRN_E2E_LIB" TIRN_FIXTURES="$TIRN_FIXTURES" \
    TIRN_E2E_OUT="$run_dir/out" HOME="$run_dir" PATH="$PATH" bash "${BASH_SOURCE[0]}"
  rc=$?
  set -e
  cp "$run_dir"/out/*.png "$E2E_OUT"/ 2>/dev/null || true
  rm -rf "$run_dir"
  exit $rc
fi

# --- the session: X, D-Bus, fcitx5 with Mozc -----------------------------------
export HOME="$E2E_TMP/home-im"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
# Mozc as the second input method of the only group; Ctrl+Space switches to it.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Mozc's server and renderer detach from fcitx5: they are found by this
# session's home folder and ended with the rest.
end_mozc() {
  local p
  for p in $(pgrep -u "$(id -u)" -f '/mozc/mozc_(server|renderer)' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "HOME=$HOME" && kill "$p" 2>/dev/null
  done
  return 0
}
trap 'end_mozc; e2e_cleanup' EXIT

e2e_start_x
dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" >/dev/null 2>&1 &
E2E_PIDS+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/bus" ] && break; sleep 0.1; done

has_name() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
fcitx5 --disable=wayland,waylandim,notificationitem,kimpanel >"$E2E_TMP/fcitx5.log" 2>&1 &
E2E_PIDS+=($!)
# fcitx5-remote before fcitx5 owns its name would start a second fcitx5.
for _ in $(seq 100); do has_name org.fcitx.Fcitx5 && break; sleep 0.1; done
has_name org.fcitx.Fcitx5 || { cat "$E2E_TMP/fcitx5.log" >&2; echo "fcitx5 did not come up on D-Bus" >&2; exit 1; }

# --- the editor -----------------------------------------------------------------
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx TIRN_CODEPAGE=932
doc="$E2E_TMP/ime.txt"
: >"$doc"
e2e_start_tirn "$doc"
win="$(e2e_wait_window '^Tirn')"
sleep 1
e2e_focus "$win"

# Ctrl+Space switches Mozc on (fcitx5-remote answers 2 when it is active).
active=""
for _ in $(seq 3); do
  xdotool key ctrl+space
  for _ in $(seq 30); do
    [ "$(fcitx5-remote 2>/dev/null)" = 2 ] && { active=1; break 2; }
    sleep 0.1
  done
done
[ -n "$active" ] || { cat "$E2E_TMP/fcitx5.log" >&2; echo "Ctrl+Space did not switch Mozc on" >&2; exit 1; }

shot() { import -window "$win" "$E2E_OUT/$1.png"; }
changed_pixels() { compare -metric AE "$E2E_OUT/$1.png" "$E2E_OUT/$2.png" null: 2>&1 | cut -d. -f1 || true; }
sleep 0.6   # the caret shows in both shots: the blink is 1 s
shot view_ime_before

xdotool type --delay 60 nihongo
# Mozc answers each key through fcitx5: poll until the composition shows.
drawn=""
for n in $(seq 40); do
  sleep 0.15
  shot view_ime_composing
  px="$(changed_pixels view_ime_before view_ime_composing)"
  [ "${px:-0}" -gt 300 ] && { drawn=1; break; }
done
echo "pixels changed by the composition: ${px:-0}"
[ -n "$drawn" ] || { echo "the composition is not drawn in the view" >&2; exit 1; }
# Nothing reaches the document before the commit.
e2e_expect_eq "$(stat -c %s "$doc")" 0

xdotool key space
sleep 0.5
shot view_ime_converted
xdotool key Return
sleep 0.5
xdotool key ctrl+s
want="$(printf '日本語' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')"
for _ in $(seq 50); do
  got="$(od -An -tx1 "$doc" | tr -d ' \n')"
  [ "$got" = "$want" ] && break
  sleep 0.1
done
e2e_expect_eq "$got" "$want"
kill "$TIRN_PID"
