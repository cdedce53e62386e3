# /R with Resident on: the editor starts hidden in the notification area; a
# second start hands its file over (even with MultiInstance on), and the editor
# comes to the front with it.
source "$TIRN_E2E_LIB"
e2e_start_x

# Qt offers a notification area only when a tray manager owns the X selection:
# this small one owns it and accepts (and ignores) every icon.
cat >"$E2E_TMP/trayhost.c" <<'C'
#include <X11/Xlib.h>
#include <stdio.h>
int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    char name[64];
    snprintf(name, sizeof name, "_NET_SYSTEM_TRAY_S%d", DefaultScreen(d));
    Atom selection = XInternAtom(d, name, False);
    Window root = DefaultRootWindow(d);
    Window w = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, selection, w, CurrentTime);
    if (XGetSelectionOwner(d, selection) != w) return 1;
    XClientMessageEvent ev = {0};
    ev.type = ClientMessage;
    ev.window = root;
    ev.message_type = XInternAtom(d, "MANAGER", False);
    ev.format = 32;
    ev.data.l[0] = CurrentTime;
    ev.data.l[1] = (long)selection;
    ev.data.l[2] = (long)w;
    XSendEvent(d, root, False, StructureNotifyMask, (XEvent*)&ev);
    XSync(d, False);
    puts("ready");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
    }
}
C
cc -o "$E2E_TMP/trayhost" "$E2E_TMP/trayhost.c" -lX11
"$E2E_TMP/trayhost" >"$E2E_TMP/trayhost.out" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do grep -q ready "$E2E_TMP/trayhost.out" && break; sleep 0.1; done
grep -q ready "$E2E_TMP/trayhost.out" || { echo "no tray manager"; cat "$E2E_TMP/trayhost.out"; exit 1; }

# A runtime folder of this test's own, so the editor's socket can be watched for.
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
e2e_autosave_home
# MultiInstance too: a hidden editor still takes the command line.
printf 'Resident=1\nMultiInstance=1\n' >>"$TIRNHOME/tirn.ini"
mkdir -p "$E2E_TMP/sub"
printf 'second\n' >"$E2E_TMP/sub/b.txt"
e2e_start_tirn -R
listening=""
for _ in $(seq 100); do
  for s in "$XDG_RUNTIME_DIR"/tirn/editor-*; do [ -S "$s" ] && listening=1; done
  [ -n "$listening" ] && break
  sleep 0.1
done
[ -n "$listening" ] || { echo "the editor never listened"; cat "$E2E_TMP/tirn.log"; exit 1; }
# Started: it stays out of sight (no window is ever mapped).
for _ in $(seq 10); do
  if xdotool search --onlyvisible --name '^Tirn' >/dev/null 2>&1; then
    echo "the resident editor showed its window"; exit 1
  fi
  sleep 0.1
done
kill -0 "$TIRN_PID" || { echo "the resident editor ended"; cat "$E2E_TMP/tirn.log"; exit 1; }

(cd "$E2E_TMP/sub" && QT_QPA_PLATFORM=xcb "$TIRN_BIN" b.txt >"$E2E_TMP/second.log" 2>&1) &
second=$!
e2e_wait_exit "$second" 15
wait "$second" || { echo "second start failed"; cat "$E2E_TMP/second.log"; exit 1; }
win="$(e2e_wait_window 'b\.txt')"
e2e_focus "$win"
xdotool type 'Z'
aut="$(e2e_wait_autosave 10)"
e2e_expect_eq "$(cat "$aut")" "Zsecond"
e2e_screenshot startup_resident
echo "resident ok"
