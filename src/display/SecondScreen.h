#pragma once

#include "display/LabelPainter.h"
#include "display/LetterBox.h"

#include <QList>
#include <QObject>
#include <QSizeF>

class QScreen;

// The extended desktop: whether the mirror of the display is shown on the second screen,
// and the surface the passage is laid out for. While the mirror is shown the passage is
// laid out for the mirror's size, so the projector is filled as the automatic size
// allows; the display area then shows the same layout letter-boxed at the mirror's
// proportions, and one uniform scale maps each surface onto the other (so scrolling,
// the reading highlight, the pen canvas and clicks correspond point for point). Without
// the mirror the layout surface is the display area itself.
//
// The mirror paints the same label model as the display area, so it holds no labels of
// its own; the window that shows it reports its size here.
class SecondScreen : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isOn() const { return m_on; }
    // ToggleSecondScreen: on or off; every trigger (F9, Esc on the mirror, the menu items)
    // runs this.
    void ToggleSecondScreen();
    // The mirror went away without being asked (its screen was unplugged, its window
    // closed): the mode is off.
    void closedFromOutside();

    // The sizes of the two display areas, twips. The mirror's size counts only while the
    // mode is on.
    void setMainDisplay(QSizeF mainDisplay);
    void setSizes(QSizeF mainDisplay, QSizeF mirror);
    // What the passage is laid out for (twips): the mirror while it is shown, else the
    // display area.
    QSizeF layoutSurface() const;
    // How a surface of `size` (twips) shows the layout: uniform scale, centred.
    LetterBox fitOn(QSizeF size) const { return LetterBox::fit(layoutSurface(), size); }
    double f9WidthRatio() const { return m_widthRatio; }
    double f9HeightRatio() const { return m_heightRatio; }
    // The mirror's scale: one factor for positions and fonts.
    PaintScale scale() const;

    // The screen the mirror goes to: the first screen other than the main window's, or
    // null when there is only one (the mirror then opens as a normal window).
    static QScreen *chooseScreen(const QList<QScreen *> &screens, const QScreen *mainScreen);

signals:
    // The mode changed: the window opens (on) or closes (off); the menu items follow.
    void switched(bool on);
    // The ratios changed: the mirror repaints.
    void scaleChanged();
    // The passage must be laid out anew for this surface (twips).
    void layoutSurfaceChanged(QSizeF surface);

private:
    void reportSurface();

    bool m_on = false;
    QSizeF m_main;
    QSizeF m_mirror;
    QSizeF m_surface;
    double m_widthRatio = 1;
    double m_heightRatio = 1;
};
