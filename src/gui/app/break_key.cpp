// Ctrl+Break read from the X server's key map (XQueryKeymap needs no events).
#include "gui/app/break_key.h"

#include <QGuiApplication>

#if defined(TIRN_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace tirn::gui {

#if defined(TIRN_HAVE_X11) && QT_CONFIG(xcb)

namespace {
// XQueryKeymap fills 32 bytes, one bit per keycode. A keysym with no key in the current mapping
// gives keycode 0 and counts as up.
bool keyDown(Display* display, const char keys[32], KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    // Keycode 37, for example, is tested as bit 5 of byte 4.
    return code != 0 && (keys[code / 8] & (1 << (code % 8)));
}
}  // namespace

// Returns false on any platform other than xcb, or when there is no X display. Otherwise one
// snapshot of the keymap must show either Control key together with Pause or Break.
bool breakKeyDown() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    const bool control = keyDown(display, keys, XK_Control_L) || keyDown(display, keys, XK_Control_R);
    return control && (keyDown(display, keys, XK_Pause) || keyDown(display, keys, XK_Break));
}

#else

bool breakKeyDown() { return false; }

#endif

}  // namespace tirn::gui
