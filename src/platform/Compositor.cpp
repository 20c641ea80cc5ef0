/*
 * Tells whether translucent windows will be blended with what lies behind them. Only the xcb
 * platform needs a real check: the X server is asked whether a window owns the compositing
 * manager's selection for the screen named in DISPLAY. The answer is not cached, so a manager that
 * starts or quits later shows up in the next call.
 */
#include "platform/Compositor.h"

#include <QByteArray>
#include <QGuiApplication>

#if SORVEL_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace compositor {

namespace {

#if SORVEL_HAVE_XCB
// The screen number of DISPLAY (":0.1" -> 1); 0 when it names none.
int screenOfDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    // Searching after the last colon skips dots in a host name: "a.b:0.1" gives 1, "a.b:0" gives
    // 0.
    const int dot = display.indexOf('.', colon + 1);
    return colon >= 0 && dot > colon ? std::atoi(display.constData() + dot + 1) : 0;
}

bool x11SelectionOwned()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenOfDisplay());
    // The argument 1 asks only for an existing atom; a name that was never interned comes back as
    // none, so nobody can own it.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t *owner
            = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}
#endif

} // namespace

bool running()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#if SORVEL_HAVE_XCB
        return x11SelectionOwned();
#else
        return false;
#endif
    }
    // Wayland composites by design; the other platforms (offscreen pictures, other
    // systems) draw translucent windows themselves.
    return true;
}

} // namespace compositor
