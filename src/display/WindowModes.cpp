/*
 * Keeps the state of the window modes and works out sizes, flags and panel places, reporting them
 * by signals without touching a widget. requestMode() only notes the new mode and starts a timer;
 * applyPendingMode() then derives the rest of the state and announces it. Pointer positions given
 * to ArrangePanels() start and end the showing of floating panels, which TCshowTick() moves step
 * by step, one panel at a time. TmouseTick() counts idle seconds in full screen, and
 * pointerMoved() resets the count.
 */
#include "display/WindowModes.h"

#include <QtGlobal>

namespace {

constexpr double edge = 120; // how close to an edge the pointer must come (twips)
constexpr double riseStep = 90; // P1 per TCshow tick
constexpr double slideStep = 210; // P2 and P3 per TCshow tick

} // namespace

WindowModes::WindowModes(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_tfull(clock.createTimer())
    , m_tmouse(clock.createTimer())
    , m_tcshow(clock.createTimer())
{
    // The client area starts at 6400 + 3995 = 10395 by 4800 + 1740 = 6540 twips. The display size
    // must be set before the panels are placed, since their places derive from it.
    m_state.display = { baseDisplayWidth, startDisplayHeight };
    m_state.client = { baseDisplayWidth + dockedRight, startDisplayHeight + dockedBelow };
    for (PanelPlace &p : m_panels)
        p.visible = true; // docked in the normal window
    placeFloatingPanels();
    m_tfull->setInterval(1);
    m_tfull->setSingleShot(true);
    connect(m_tfull.get(), &Timer::timeout, this, &WindowModes::applyPendingMode);
    m_tmouse->setInterval(1000);
    connect(m_tmouse.get(), &Timer::timeout, this, &WindowModes::TmouseTick);
    m_tcshow->setInterval(10);
    connect(m_tcshow.get(), &Timer::timeout, this, &WindowModes::TCshowTick);
}

WindowModes::~WindowModes() = default;

// 0 x 0 means no minimum, as in modes 5 and 7.
QSizeF WindowModes::minimumClientSize() const
{
    switch (m_state.mode) {
    case 6:
        return { minimumHiddenWidth, minimumHiddenHeight };
    case 8:
        return { minimumNormalWidth, minimumNormalHeight };
    default:
        return { 0, 0 };
    }
}

bool WindowModes::requestMode(int mode)
{
    if (mode < 5 || mode > 8 || mode == m_state.mode)
        return false;
    m_state.previousMode = m_state.mode;
    // windowMode() answers with the new mode from now on, while flags and sizes stay those of the
    // old one until applyPendingMode() runs.
    m_state.mode = mode;
    m_tfull->start();
    return true;
}

bool WindowModes::modeChangePending() const
{
    return m_tfull->isActive();
}

void WindowModes::applyPendingMode()
{
    // Needed when called directly: the pending tick would otherwise apply the mode a second time.
    m_tfull->stop();
    WindowModeState &s = m_state;
    const bool fromFullScreen = s.previousMode == 5 && s.mode != 5;
    // Outside full screen the display keeps its size, or gets back the size it had before
    // full screen was entered (with the fonts and margins that go with it).
    QSizeF display = fromFullScreen ? m_savedDisplay : s.display;
    // The size to return to is saved only on entering from another mode, before the screen's size
    // replaces it.
    if (s.mode == 5) {
        if (s.previousMode != 5)
            m_savedDisplay = s.display;
        display = m_screen;
        m_idle = 0;
        m_tmouse->start();
    } else {
        // The idle count runs only in full screen, so a hidden pointer is given back here instead
        // of staying blank in the next mode.
        m_tmouse->stop();
        if (m_pointerHidden) {
            m_pointerHidden = false;
            emit pointerHiddenChanged(false);
        }
    }
    s.frameless = s.mode == 5 || s.mode == 7;
    s.topMost = s.frameless;
    s.fullScreen = s.mode == 5;
    s.layered = s.mode == 7;
    s.panelsDocked = s.mode == 8;
    s.displayBorder = s.mode == 6 || s.mode == 8;
    s.client = s.mode == 8 ? QSizeF(display.width() + dockedRight, display.height() + dockedBelow) : display;
    // The window has just been made top-most, so the next loss of the foreground must count as a
    // change.
    m_ourForeground = true;

    const bool resized = display != s.display;
    s.display = display;
    for (PanelPlace &p : m_panels)
        p.visible = s.mode == 8;
    // Before the panels are placed: a panel caught sliding is settled first, and placing then
    // keeps P1's left and P2's top.
    stopSliding();
    placeFloatingPanels();
    emit modeApplied(s);
    // Entering or leaving full screen reports the size even if it is unchanged. It follows
    // modeApplied, so the window has its new form by then.
    if (resized || s.mode == 5 || fromFullScreen)
        emit displayResized(display);
    emit panelsChanged();
}

void WindowModes::setScreenSize(QSizeF screen)
{
    if (screen.isEmpty() || screen == m_screen)
        return;
    m_screen = screen;
    // A pending change needs nothing here, as applyPendingMode() reads m_screen itself. The saved
    // display size is left alone, so leaving full screen still restores it.
    if (m_state.mode == 5 && !m_tfull->isActive()) {
        m_state.client = m_state.display = screen;
        placeFloatingPanels();
        emit modeApplied(m_state);
        emit displayResized(screen);
    }
}

QSizeF WindowModes::userResized(QSizeF client)
{
    const QSizeF minimum = minimumClientSize();
    // In mode 8 a width of 9000 becomes 10345, which leaves 10345 - 3995 = 6350 for the display.
    // The caller has to enlarge the window to the returned size.
    client = client.expandedTo(minimum);
    QSizeF display = client;
    if (m_state.mode == 8)
        display = { client.width() - dockedRight, client.height() - dockedBelow };
    m_state.client = client;
    if (display != m_state.display) {
        m_state.display = display;
        placeFloatingPanels();
        emit displayResized(display);
    }
    return client;
}

void WindowModes::setPanelSizes(QSizeF p1, QSizeF p2, QSizeF p3)
{
    m_panelSizes = { p1, p2, p3 };
    placeFloatingPanels();
}

void WindowModes::placeFloatingPanels()
{
    const double w = m_state.display.width();
    const double h = m_state.display.height();
    if (m_state.mode == 8) {
        // Docked: P1 below the display, P2 beside it as tall as it, P3 below P2.
        m_panels[P1].rect = { QPointF(0, h + 120), m_panelSizes[P1] };
        m_panels[P2].rect = { w, 0, m_panelSizes[P2].width(), h };
        m_panels[P3].rect = { QPointF(w, h), m_panelSizes[P3] };
        return;
    }
    // Ready to float: P1 and P3 on the bottom edge, P2 on the right edge.
    const QSizeF p2(m_panelSizes[P2].width(), qMin(m_panelSizes[P2].height(), h));
    m_panels[P1].rect = { QPointF(m_panels[P1].rect.left(), h - m_panelSizes[P1].height()), m_panelSizes[P1] };
    m_panels[P3].rect = { QPointF(0, h - m_panelSizes[P3].height()), m_panelSizes[P3] };
    m_panels[P2].rect = { QPointF(w - p2.width(), m_panels[P2].rect.top()), p2 };
    // After the display shrinks, P2 is moved up until it fits, but not above the top edge.
    if (m_panels[P2].rect.bottom() > h)
        m_panels[P2].rect.moveTop(qMax(0.0, h - p2.height()));
}

void WindowModes::ArrangePanels(double x, double y)
{
    if (m_state.mode == 8 || !m_floatingPanels || m_canvasShown)
        return;
    const double w = m_state.display.width();
    const double h = m_state.display.height();
    bool changed = false;
    // Starts a panel just outside the display. Another panel still sliding is first put in its
    // final place, because there is only one sliding index and timer.
    auto slideIn = [&](Panel p, QPointF from) {
        if (m_panelSliding >= 0 && m_panelSliding != p)
            stopSliding();
        m_panels[p].rect.moveTopLeft(from);
        m_panels[p].visible = true;
        m_panelSliding = p;
        m_tcshow->start();
        changed = true;
    };
    // A zone never reaches past the panel it shows: a pointer that shows a panel is over
    // it once it stands, so the hiding rules below keep it (on large displays the fifths
    // and thirds of the display are larger than the panels).
    const double p1Width = m_panels[P1].rect.width();
    const double p2Top = (h - m_panels[P2].rect.height()) / 2;
    const double p3Top = h - m_panels[P3].rect.height();
    // On a 6400 x 4800 display P1 answers to y above 4680 and x between 120 and 1280. The corner
    // itself belongs to no panel, which keeps P1's zone apart from P3's.
    if (y > h - edge && x > edge && x < qMin(w / 5, p1Width) && !m_panels[P1].visible)
        slideIn(P1, { 0, h });
    if (x < edge && y > qMax(h * 4 / 5, p3Top) && y < h - edge && !m_panels[P3].visible)
        slideIn(P3, { -panelWidth, p3Top });
    // The middle third of the left edge, cut to P2's height: with h = 16200 and P2 4800 high, y
    // must lie between 5700 and 10500, not 5400 and 10800.
    if (x < edge && y > qMax(h / 3, p2Top) && y < qMin(h * 2 / 3, p2Top + m_panels[P2].rect.height())
        && !m_panels[P2].visible)
        slideIn(P2, { -panelWidth, p2Top });

    const QRectF &p1 = m_panels[P1].rect;
    // Measured against the place where P1 will stand, not where it is now; otherwise it would be
    // hidden again while rising. The width test for P2 and P3 works the same way.
    if (m_panels[P1].visible && (x > p1.width() || y < h - p1.height())) {
        m_panels[P1].visible = false;
        changed = true;
    }
    for (Panel p : { P2, P3 }) {
        const QRectF &r = m_panels[p].rect;
        if (m_panels[p].visible && (y < r.top() || y > r.top() + r.height() || x > r.width())) {
            m_panels[p].visible = false;
            changed = true;
        }
    }
    if (m_panelSliding >= 0 && !m_panels[m_panelSliding].visible)
        stopSliding();
    if (changed)
        emit panelsChanged();
}

void WindowModes::hideFloatingPanels(bool keepP1)
{
    if (m_state.mode == 8 || !anyPanelShown())
        return;
    // A P1 that is kept while still rising jumps to its final place through stopSliding().
    for (int p = keepP1 ? P2 : P1; p < panelCount; ++p)
        m_panels[p].visible = false;
    stopSliding();
    emit panelsChanged();
}

bool WindowModes::anyPanelShown() const
{
    return m_panels[P1].visible || m_panels[P2].visible || m_panels[P3].visible;
}

void WindowModes::TCshowTick()
{
    if (m_panelSliding < 0) {
        m_tcshow->stop();
        return;
    }
    QRectF &r = m_panels[m_panelSliding].rect;
    const double h = m_state.display.height();
    bool done = false;
    if (m_panelSliding == P1) {
        // The last step is cut off at the target: a P1 1570 high needs 18 ticks of 90, and the
        // surplus of 50 is taken back.
        r.moveTop(r.top() - riseStep);
        done = r.top() <= h - r.height();
        if (done)
            r.moveTop(h - r.height());
    } else {
        r.moveLeft(r.left() + slideStep);
        done = r.left() >= 0;
        if (done)
            r.moveLeft(0);
    }
    if (done)
        stopSliding();
    emit panelsChanged();
}

bool WindowModes::sliding() const
{
    return m_panelSliding >= 0;
}

void WindowModes::stopSliding()
{
    if (m_panelSliding >= 0) {
        // A panel interrupted while sliding goes straight to where it was heading.
        QRectF &r = m_panels[m_panelSliding].rect;
        if (m_panelSliding == P1)
            r.moveTop(m_state.display.height() - r.height());
        else
            r.moveLeft(0);
    }
    m_panelSliding = -1;
    m_tcshow->stop();
}

void WindowModes::foregroundChanged(bool ours)
{
    // Repeated reports are dropped, and outside full screen the foreground does not matter.
    if (m_state.mode != 5 || ours == m_ourForeground)
        return;
    m_ourForeground = ours;
    // Back to the display: on top again. Another program: it may come in front.
    emit topMostWanted(ours);
}

void WindowModes::pointerMoved()
{
    m_idle = 0;
    if (m_pointerHidden) {
        m_pointerHidden = false;
        emit pointerHiddenChanged(false);
    }
}

void WindowModes::TmouseTick()
{
    if (m_state.mode != 5)
        return;
    ++m_idle;
    // The conditions are tested only when the count equals 5. If a panel is shown at that moment,
    // the pointer stays visible until a move starts the count again.
    if (m_idle == idleSecondsBeforeHiding && !m_pointerBlocked && !anyPanelShown() && !m_pointerHidden) {
        m_pointerHidden = true;
        emit pointerHiddenChanged(true);
    }
}
