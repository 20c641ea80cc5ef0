#pragma once

// Whether the window system composites windows, so that a window with an alpha channel
// shows what lies behind it. On X11 a compositing manager owns the selection
// _NET_WM_CM_S<screen>; Wayland always composites. Without one a translucent window is
// painted black, so the transparent window mode must fall back to the window's opacity.
namespace compositor {

bool running();

} // namespace compositor
