/*
 * Carries the decisions of WindowModes over to the real widgets and reports back what the window
 * system does: screen sizes, resizes, pointer moves and changes of the foreground. Signals drive
 * it: modeApplied sets flags, opacity and geometry and then places display and panels, while
 * SecondScreen's switched opens or closes the mirror and the canvas signals refresh the picture
 * sent to it. WindowModes and SecondScreen are given twips while widgets use pixels, so sizes are
 * converted on the way. m_applying marks geometry changes made here, so that they are not taken
 * for the operator's.
 */
#include "display/WindowModeView.h"

#include "canvas/PenCanvas.h"
#include "display/DisplayArea.h"
#include "display/LabelModel.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModes.h"
#include "platform/Compositor.h"
#include "platform/WidgetGeometry.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QSizeF twipsOf(QSize pixels)
{
    return { twips::fromPixels(pixels.width()), twips::fromPixels(pixels.height()) };
}

QSize pixelsOf(QSizeF size)
{
    return sizeTwips(size.width(), size.height());
}

} // namespace

WindowModeView::WindowModeView(QWidget &window, DisplayArea &display, std::array<QWidget *, 3> panels,
    WindowModes &modes, SecondScreen &secondScreen, WindowModeCommands &commands, PenCanvas &canvas, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_display(display)
    , m_panels(panels)
    , m_modes(modes)
    , m_secondScreen(secondScreen)
    , m_commands(commands)
    , m_canvas(canvas)
{
    // A floating panel stands over the passage: it paints its own background, so its
    // captions never stand on verse text.
    for (QWidget *panel : panels)
        panel->setAutoFillBackground(true);
    // Read once: this class passes on no later change of the panels' sizes.
    m_modes.setPanelSizes(twipsOf(panels[0]->size()), twipsOf(panels[1]->size()), twipsOf(panels[2]->size()));
    if (QScreen *screen = windowScreen())
        m_modes.setScreenSize(twipsOf(screen->geometry().size()));

    connect(&modes, &WindowModes::modeApplied, this, &WindowModeView::applyMode);
    connect(&modes, &WindowModes::panelsChanged, this, &WindowModeView::placePanels);
    connect(&modes, &WindowModes::displayResized, this, [this] {
        placeDisplay();
        updateMirrorSizes();
    });
    connect(&modes, &WindowModes::topMostWanted, this, [this](bool topMost) {
        setWindowFlagsInPlace(m_window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost));
        if (topMost)
            m_window.raise();
    });
    connect(&modes, &WindowModes::pointerHiddenChanged, this, [this](bool hidden) {
        if (hidden)
            m_display.setCursor(Qt::BlankCursor);
        else
            m_display.unsetCursor();
    });
    // States other than active, such as inactive or hidden, count as another program being in
    // front.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { m_modes.foregroundChanged(state == Qt::ApplicationActive); });

    connect(&display, &DisplayArea::areaMoved, this, [this](QPointF, Qt::MouseButtons b) { areaMoved(b); });
    // Moves over a label reset the idle count and carry on a drag just like moves over the
    // background.
    connect(&display, &DisplayArea::labelMoved, this, [this](const LabelHit &, Qt::MouseButtons b) { areaMoved(b); });
    connect(&display, &DisplayArea::areaPressed, this, [this](QPointF, Qt::MouseButton b) { areaPressed(b); });

    connect(&secondScreen, &SecondScreen::layoutSurfaceChanged, this, &WindowModeView::showLayoutSurface);
    connect(&secondScreen, &SecondScreen::switched, this, [this](bool on) {
        if (on)
            openMirror();
        else
            closeMirror();
        // A mirror of the display's own size changes no layout, yet the display must
        // know the layout is the mirror's: it letter-boxes it once its own size changes.
        showLayoutSurface();
    });
    connect(&canvas, &PenCanvas::imageCommitted, this, &WindowModeView::copyCanvas);
    // The mirror is refreshed here only when its canvas has to appear or vanish; a changed picture
    // reaches it through imageCommitted.
    connect(&canvas, &PenCanvas::stateChanged, this, [this] {
        m_modes.setCanvasShown(m_canvas.shown());
        m_modes.setPointerHidingBlocked(m_canvas.shown());
        if (m_mirror && m_mirror->canvasShown() != m_canvas.shown())
            copyCanvas();
    });

    connect(qApp, &QGuiApplication::screenRemoved, this, &WindowModeView::screenRemoved);
    connect(
        qApp, &QGuiApplication::screenAdded, this, [this] { QTimer::singleShot(0, this, [this] { followScreen(); }); });
    m_window.installEventFilter(this);
}

WindowModeView::~WindowModeView()
{
    // The QPointer is null if the mirror was already destroyed elsewhere, so it is not deleted
    // twice.
    if (m_mirror)
        delete m_mirror.data();
}

// A window lying across two screens belongs to the one under its centre. The fallbacks serve a
// centre that is on no screen; the result is null only when there is no screen at all.
QScreen *WindowModeView::windowScreen() const
{
    if (QScreen *screen = QGuiApplication::screenAt(m_window.geometry().center()))
        return screen;
    if (QScreen *screen = m_window.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

void WindowModeView::setWindowFlagsInPlace(Qt::WindowFlags flags)
{
    if (flags == m_window.windowFlags())
        return;
    // On the window handle: changing QWidget's flags would hide and show the window.
    if (QWindow *handle = m_window.windowHandle()) {
        // Only updates the flags QWidget has on record; the next line changes the native window.
        // Both are needed, or the comparison above would work with stale flags.
        m_window.overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        m_window.setWindowFlags(flags);
    }
}

void WindowModeView::applyMode(const WindowModeState &state)
{
    // Resizing below can call windowResized() before the new geometry is complete; without this
    // mark, a half-applied size would go back to WindowModes as the operator's wish.
    m_applying = true;
    // Built from scratch, so the frameless and top-most flags of the mode being left do not
    // survive.
    Qt::WindowFlags flags = Qt::Window;
    flags.setFlag(Qt::FramelessWindowHint, state.frameless);
    flags.setFlag(Qt::WindowStaysOnTopHint, state.topMost);

    // Transparent window: without a background picture the background colour is see-through
    // (only the text stays over the desktop); with one the whole window is drawn at 150/255.
    // See-through pixels need a compositing manager: without one they are black, so the
    // window is drawn at 150/255 then as well.
    const bool picture = !m_display.model().backgroundImage().isNull();
    const bool seeThrough = state.layered && !picture && compositor::running();
    if (seeThrough != m_window.testAttribute(Qt::WA_TranslucentBackground)) {
        // The window needs a surface with (or again without) an alpha channel: a new
        // native window, asked for in that format.
        const bool shown = m_window.isVisible();
        m_window.setAttribute(Qt::WA_TranslucentBackground, seeThrough);
        if (QWindow *handle = m_window.windowHandle()) {
            QSurfaceFormat format = handle->requestedFormat();
            // -1 is Qt's "not specified", which drops the request for an alpha channel again.
            format.setAlphaBufferSize(seeThrough ? 8 : -1);
            handle->setFormat(format);
        }
        // Unlike the in-place change, this hides a visible window, so its visibility is read
        // beforehand and restored afterwards.
        m_window.setWindowFlags(flags);
        if (shown)
            m_window.show();
    } else {
        setWindowFlagsInPlace(flags);
    }
    // Either the surface's own alpha or the window opacity makes the window transparent, not both.
    // With a background picture in mode 7 the opacity is 150/255, about 0.59; in mode 8 it is 1.0.
    m_window.setWindowOpacity(state.layered && !seeThrough ? 150 / 255.0 : 1.0);
    m_display.setBackgroundSeeThrough(seeThrough);

    // Must come before the resize: going from mode 8 to 6 with a display 6400 twips wide, the old
    // minimum of 10345 would keep the window too wide.
    m_window.setMinimumSize(pixelsOf(m_modes.minimumClientSize()));
    if (state.fullScreen) {
        QScreen *screen = windowScreen();
        // The full geometry, not the available one, so that task bars are covered too.
        m_window.setGeometry(screen->geometry());
    } else {
        m_window.resize(pixelsOf(state.client));
    }
    // Needs the window's final size, because an undocked display fills the window's rectangle.
    placeDisplay();
    placePanels();
    m_applying = false;
}

void WindowModeView::placeDisplay()
{
    if (m_modes.state().panelsDocked) {
        const QSizeF d = m_modes.displaySize();
        placeTwips(&m_display, 0, 0, d.width(), d.height());
    } else {
        m_display.setGeometry(m_window.rect());
    }
}

void WindowModeView::placePanels()
{
    const bool docked = m_modes.state().panelsDocked;
    for (int p = 0; p < 3; ++p) {
        const WindowModes::PanelPlace &place = m_modes.panel(WindowModes::Panel(p));
        QWidget *panel = m_panels[p];
        placeTwips(panel, place.rect.left(), place.rect.top(), place.rect.width(), place.rect.height());
        panel->setVisible(place.visible);
        // Floating panels overlap the display and would otherwise be hidden behind it; docked ones
        // stand beside it.
        if (!docked && place.visible)
            panel->raise();
    }
}

void WindowModeView::windowResized()
{
    if (m_applying)
        return;
    // Emits displayResized only if the display's size changed, so display and panels are placed
    // again below in either case.
    const QSizeF client = m_modes.userResized(twipsOf(m_window.size()));
    const QSize wanted = pixelsOf(client);
    // Only modes 6 and 8 have a minimum size. The window is only ever enlarged here: expandedTo
    // keeps a side that is already long enough.
    if (m_modes.state().panelsDocked || m_modes.windowMode() == 6) {
        if (wanted.width() > m_window.width() || wanted.height() > m_window.height())
            m_window.resize(m_window.size().expandedTo(wanted));
    }
    placeDisplay();
    placePanels();
}

void WindowModeView::areaPressed(Qt::MouseButton button)
{
    // The transparent window has no frame to grab, so its background serves for dragging. With the
    // pointer at (500, 300) and the window at (400, 250) the offset is (100, 50); moving the
    // pointer to (520, 310) puts the window at (420, 260).
    m_dragging = button == Qt::LeftButton && m_modes.windowMode() == 7;
    if (m_dragging)
        m_dragOffset = QCursor::pos() - m_window.pos();
}

void WindowModeView::areaMoved(Qt::MouseButtons buttons)
{
    m_modes.pointerMoved();
    // No release is handled here; the first move without the left button ends the drag.
    if (!(buttons & Qt::LeftButton))
        m_dragging = false;
    // The mode is checked again because a key can change it during a drag.
    if (m_dragging && m_modes.windowMode() == 7)
        m_window.move(QCursor::pos() - m_dragOffset);
}

void WindowModeView::openMirror()
{
    if (m_mirror)
        return;
    // Null when there is no other screen to use. m_mirrorScreen is then null as well, so removing
    // a screen does not close the mirror.
    QScreen *screen = SecondScreen::chooseScreen(QGuiApplication::screens(), windowScreen());
    auto *mirror = new MirrorWindow(m_display.model(), m_secondScreen, m_commands.mExitF9, &m_window);
    m_mirror = mirror;
    m_mirrorScreen = screen;
    mirror->copyFrom(&m_display);
    // The main window stays active and goes on receiving the keys.
    mirror->setAttribute(Qt::WA_ShowWithoutActivating);
    if (screen) {
        mirror->setGeometry(screen->geometry());
    } else {
        // One screen: a normal window the operator can move where it is wanted.
        mirror->setWindowFlags(Qt::Window);
        const QRect area = windowScreen()->availableGeometry();
        // Two thirds of the available area, centred by a margin of one sixth: 1920 x 1040 gives
        // 1280 x 693 at an offset of (320, 173).
        mirror->resize(area.width() * 2 / 3, area.height() * 2 / 3);
        mirror->move(area.topLeft() + QPoint(area.width() / 6, area.height() / 6));
    }
    // The mirror does not close itself: the request goes through SecondScreen, whose state then
    // stays in step with the window.
    connect(mirror, &MirrorWindow::exitRequested, this, [this] {
        if (m_secondScreen.isOn())
            m_secondScreen.ToggleSecondScreen();
    });
    connect(mirror, &MirrorWindow::closedByWindowSystem, this, [this] { m_secondScreen.closedFromOutside(); });
    connect(mirror, &MirrorWindow::resized, this, &WindowModeView::updateMirrorSizes);
    updateMirrorSizes();
    copyCanvas();
    mirror->show();
    mirror->raise();
}

void WindowModeView::closeMirror()
{
    if (!m_mirror)
        return;
    MirrorWindow *mirror = m_mirror;
    // Cleared and disconnected before hiding, so that nothing the mirror emits on its way out is
    // handled as a resize or an outside close.
    m_mirror = nullptr;
    mirror->disconnect(this);
    mirror->hide();
    // Later: the mirror's own pop-up menu may be what asked for this.
    mirror->deleteLater();
}

void WindowModeView::updateMirrorSizes()
{
    if (m_mirror)
        m_secondScreen.setSizes(m_modes.displaySize(), twipsOf(m_mirror->size()));
}

// The display shows the layout letter-boxed while it is made for the mirror.
void WindowModeView::showLayoutSurface()
{
    // Without the mirror an invalid size is passed, meaning no separate layout surface. The canvas
    // is copied afterwards because its visible part depends on the layout box.
    m_display.setLayoutSurface(m_secondScreen.isOn() ? m_secondScreen.layoutSurface() : QSizeF());
    copyCanvas();
}

void WindowModeView::copyCanvas()
{
    if (!m_mirror)
        return;
    // A hidden canvas is not copied (nor made, if it was never used).
    if (!m_canvas.shown()) {
        m_mirror->setCanvas(QImage(), false);
        return;
    }
    // Only what lies over the letter-boxed layout is on the mirror.
    const QImage image = m_canvas.shownImage();
    // The box is in the display's coordinates, while the image may have another resolution, so it
    // is scaled. With a display 1000 wide, an image 2000 wide and a box from 100 with width 800,
    // the part starts at 200 and is 1600 wide. toAlignedRect rounds outwards, so no edge pixels
    // are lost.
    const QRectF box = m_display.layoutBox().target;
    const QSizeF own(m_display.size());
    const QRect part = own.isEmpty() || image.isNull()
        ? QRect()
        : QRectF(box.left() * image.width() / own.width(), box.top() * image.height() / own.height(),
            box.width() * image.width() / own.width(), box.height() * image.height() / own.height())
              .toAlignedRect();
    // An empty part or one equal to the whole image needs no cropping and passes the image as it
    // is.
    m_mirror->setCanvas(part.isEmpty() || part == image.rect() ? image : image.copy(part), m_canvas.shown());
}

void WindowModeView::screenRemoved(QScreen *screen)
{
    if (m_mirror && m_mirrorScreen && m_mirrorScreen == screen)
        m_secondScreen.closedFromOutside();
    // The windows of a removed screen are handed to another one after this signal.
    QTimer::singleShot(0, this, [this] { followScreen(); });
}

void WindowModeView::followScreen()
{
    QScreen *screen = windowScreen();
    if (!screen)
        return;
    // In full screen a new size already triggers modeApplied from here.
    m_modes.setScreenSize(twipsOf(screen->geometry().size()));
    // A replacement screen of the same size changes nothing in WindowModes, so the window is moved
    // onto it directly. With a mode change pending this is left to applyMode, which sets the
    // geometry anyway.
    if (m_modes.state().fullScreen && !m_modes.modeChangePending()) {
        m_applying = true;
        m_window.setGeometry(screen->geometry());
        placeDisplay();
        placePanels();
        m_applying = false;
    } else if (!QGuiApplication::screenAt(m_window.geometry().center())) {
        // Left on a screen that is gone: back onto one that is there.
        m_window.move(screen->availableGeometry().topLeft());
    }
}

bool WindowModeView::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the screen size current while the window is moved between screens, so that full screen
    // later gets the right display size. In full screen followScreen() takes care of it.
    if (watched == &m_window && event->type() == QEvent::Move && !m_modes.state().fullScreen) {
        if (QScreen *screen = windowScreen())
            m_modes.setScreenSize(twipsOf(screen->geometry().size()));
    }
    return QObject::eventFilter(watched, event);
}

MirrorWindow *WindowModeView::mirror() const
{
    return m_mirror;
}
