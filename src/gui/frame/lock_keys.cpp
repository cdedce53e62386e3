// Lock-key states from the X server's keyboard indicators (XKB). Wayland and
// the offscreen platform offer no such query, so there the state is unknown.
#include "gui/frame/lock_keys.h"

#include <QGuiApplication>

#if defined(TIRN_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#endif

namespace tirn::gui {

#if defined(TIRN_HAVE_X11) && QT_CONFIG(xcb)

namespace {
// The indicator named `name` ("Num Lock", "Caps Lock"); named lookup rather
// than fixed bits, since keymaps may order their indicators differently.
bool indicatorOn(Display* display, Atom name) {
    Bool on = False;
    if (name == None || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}
}  // namespace

LockKeyState readLockKeys() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return {};
    static const Atom num = XInternAtom(display, "Num Lock", False);
    static const Atom caps = XInternAtom(display, "Caps Lock", False);
    return {true, indicatorOn(display, num), indicatorOn(display, caps)};
}

#else

LockKeyState readLockKeys() { return {}; }

#endif

}  // namespace tirn::gui
