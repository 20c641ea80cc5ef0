#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSizeF>

#include <array>

class DisplayArea;
class MirrorWindow;
class PenCanvas;
class QScreen;
class QWidget;
class SecondScreen;
class WindowModeCommands;
class WindowModes;
struct WindowModeState;

// Applies the window modes to the main window and shows the extended desktop: window
// flags on the window handle, the see-through background or the window's opacity in the
// transparent mode, the blank pointer, the floating panels' places, and the mirror window
// on the first screen other than the main window's. Follows screens coming and going: a
// full-screen window whose screen disappears fills the remaining one, a mirror whose
// screen disappears closes.
class WindowModeView : public QObject {
    Q_OBJECT

public:
    WindowModeView(QWidget &window, DisplayArea &display, std::array<QWidget *, 3> panels, WindowModes &modes,
        SecondScreen &secondScreen, WindowModeCommands &commands, PenCanvas &canvas, QObject *parent = nullptr);
    ~WindowModeView() override;

    // The main window was resized (its resize event).
    void windowResized();
    // The pointer pressed / moved on the display's background (twips), for dragging the
    // transparent window.
    void areaPressed(Qt::MouseButton button);
    void areaMoved(Qt::MouseButtons buttons);

    MirrorWindow *mirror() const;
    // The screen the main window is on.
    QScreen *windowScreen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMode(const WindowModeState &state);
    void placePanels();
    void placeDisplay();
    void openMirror();
    void closeMirror();
    void updateMirrorSizes();
    void showLayoutSurface();
    void copyCanvas();
    void screenRemoved(QScreen *screen);
    void followScreen();
    void setWindowFlagsInPlace(Qt::WindowFlags flags);

    QWidget &m_window;
    DisplayArea &m_display;
    std::array<QWidget *, 3> m_panels;
    WindowModes &m_modes;
    SecondScreen &m_secondScreen;
    WindowModeCommands &m_commands;
    PenCanvas &m_canvas;
    QPointer<MirrorWindow> m_mirror;
    QPointer<QScreen> m_mirrorScreen; // null: the one-screen window
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_applying = false;
};
