#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>

// How the main window should look in the current window mode. Sizes in twips.
struct WindowModeState {
    int mode = 8;
    int previousMode = 8;
    bool frameless = false; // modes 5 and 7
    bool topMost = false; // modes 5 and 7
    bool fullScreen = false; // mode 5: the window covers its screen
    bool layered = false; // mode 7: the display's background is see-through
    bool panelsDocked = true; // mode 8: P1, P2, P3 visible beside the display
    bool displayBorder = true; // modes 6 and 8
    QSizeF client; // the window's client area (mode 5: the screen)
    QSizeF display; // Picturebk, at (0, 0) of the client area
};

// The window modes of the main window: full screen (5), hidden (6), transparent (7) and
// normal (8); the sizes of the window and of its display area in each; the floating panels
// that slide in from the display's edges; keeping the full-screen display on top while the
// operator works in another program; and the pointer hidden after 5 idle seconds in full
// screen. Decides only: the main window applies what it reports.
class WindowModes : public QObject {
    Q_OBJECT

public:
    static constexpr double dockedRight = 3995; // P2 and P3 beside the display
    static constexpr double dockedBelow = 1740; // P1 below the display
    static constexpr double baseDisplayWidth = 6400; // fontScale 1.0
    static constexpr double startDisplayHeight = 4800;
    static constexpr double minimumNormalWidth = 10345;
    static constexpr double minimumHiddenWidth = 6320;
    static constexpr double minimumNormalHeight = 5580;
    static constexpr double minimumHiddenHeight = 3840;
    static constexpr double panelWidth = 4115;
    static constexpr int idleSecondsBeforeHiding = 5;

    enum Panel { P1, P2, P3 };
    static constexpr int panelCount = 3;
    struct PanelPlace {
        bool visible = false;
        QRectF rect; // twips, in display coordinates
    };

    explicit WindowModes(Clock &clock, QObject *parent = nullptr);
    ~WindowModes() override;

    int windowMode() const { return m_state.mode; }
    int previousMode() const { return m_state.previousMode; }
    const WindowModeState &state() const { return m_state; }
    QSizeF displaySize() const { return m_state.display; }
    double fontScale() const { return m_state.display.width() / baseDisplayWidth; }
    // The smallest client area the window may take in the current mode.
    QSizeF minimumClientSize() const;

    // The keys F5..F8 and the menu items wdf5..wdf8: the change is applied by tfull after
    // the key or menu event returned. False (nothing happens) when the mode is already
    // the one asked for.
    bool requestMode(int mode);
    // f5esc: full screen and normal in turn.
    void toggleFullScreen() { requestMode(m_state.mode == 5 ? 8 : 5); }
    // The tfull tick, also callable at once (tests, benchmarks).
    void applyPendingMode();
    bool modeChangePending() const;

    // Where full screen goes: the size of the screen the window is on (twips). Changing it
    // while in full screen (another screen, a screen unplugged) resizes the display.
    void setScreenSize(QSizeF screen);
    QSizeF screenSize() const { return m_screen; }

    // The operator resized the window (client size, twips). Returns the client size the
    // window must have (at least the minimum); the display follows.
    QSizeF userResized(QSizeF client);

    // Frame sizes never enter here: all sizes are client sizes. Panels float only when on.
    void setFloatingPanels(bool on) { m_floatingPanels = on; }
    void setCanvasShown(bool shown) { m_canvasShown = shown; }
    // Sizes of the panels (twips) for placing them when they float.
    void setPanelSizes(QSizeF p1, QSizeF p2, QSizeF p3);
    // ArrangePanels(x, y): the pointer over the display (twips).
    void ArrangePanels(double x, double y);
    // Hides the floating panels (Esc); `keepP1` leaves P1 where it is.
    void hideFloatingPanels(bool keepP1 = false);
    const PanelPlace &panel(Panel p) const { return m_panels[p]; }
    bool anyPanelShown() const;
    void TCshowTick();
    bool sliding() const;

    // Tactive: whether this application holds the foreground. Full screen stays on top
    // while it does and lets another program's window come in front when it does not.
    void foregroundChanged(bool ours);
    // Pointer: moved over the display; blocked = a layer that needs the pointer is shown.
    void pointerMoved();
    void setPointerHidingBlocked(bool blocked) { m_pointerBlocked = blocked; }
    bool pointerHidden() const { return m_pointerHidden; }
    int pointerIdleCount() const { return m_idle; }
    void TmouseTick();

signals:
    // A mode was applied (tfull): the window takes the state's flags and sizes.
    void modeApplied(const WindowModeState &state);
    // The display area took a new size (twips): lay the passage out again.
    void displayResized(QSizeF display);
    // The window should be top-most or not (full screen's Tactive).
    void topMostWanted(bool topMost);
    void panelsChanged();
    void pointerHiddenChanged(bool hidden);

private:
    void setDisplay(QSizeF display);
    void placeFloatingPanels();
    void stopSliding();

    WindowModeState m_state;
    QSizeF m_savedDisplay { baseDisplayWidth, startDisplayHeight };
    QSizeF m_screen { 1920 * 15.0, 1080 * 15.0 };
    std::unique_ptr<Timer> m_tfull;
    std::unique_ptr<Timer> m_tmouse;
    std::unique_ptr<Timer> m_tcshow;
    std::array<PanelPlace, panelCount> m_panels;
    std::array<QSizeF, panelCount> m_panelSizes { QSizeF(6300, 1570), QSizeF(panelWidth, startDisplayHeight),
        QSizeF(panelWidth, 1815) };
    int m_panelSliding = -1;
    bool m_floatingPanels = false;
    bool m_canvasShown = false;
    bool m_ourForeground = true;
    bool m_pointerBlocked = false;
    bool m_pointerHidden = false;
    int m_idle = 0;
};
