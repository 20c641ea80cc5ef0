#pragma once

#include "display/LabelPainter.h"

#include <QList>
#include <QObject>
#include <QSizeF>

class QScreen;

// The extended desktop: whether the mirror of the display is shown on the second screen,
// and how it scales the display area (f9WidthRatio, f9HeightRatio; fonts by the smaller).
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

    // The sizes of the two display areas (any unit, the same for both).
    void setSizes(QSizeF mainDisplay, QSizeF mirror);
    double f9WidthRatio() const { return m_widthRatio; }
    double f9HeightRatio() const { return m_heightRatio; }
    PaintScale scale() const;

    // The screen the mirror goes to: the first screen other than the main window's, or
    // null when there is only one (the mirror then opens as a normal window).
    static QScreen *chooseScreen(const QList<QScreen *> &screens, const QScreen *mainScreen);

signals:
    // The mode changed: the window opens (on) or closes (off); the menu items follow.
    void switched(bool on);
    // The ratios changed: the mirror repaints.
    void scaleChanged();

private:
    bool m_on = false;
    double m_widthRatio = 1;
    double m_heightRatio = 1;
};
