/*
 * Keeps the mode and both display sizes, and derives from them the surface to lay out for and the
 * mirror's scale. Changes of mode or size end in reportSurface, which signals only when the
 * surface really differs, so repeated reports cause no new layout.
 */
#include "display/SecondScreen.h"

#include <QScreen>

#include <algorithm>

void SecondScreen::ToggleSecondScreen()
{
    // The state is complete before switched goes out, so listeners already read the new mode.
    m_on = !m_on;
    // The mirror's window reports its size once it stands; until then the display's.
    if (!m_on)
        m_mirror = QSizeF();
    emit switched(m_on);
    reportSurface();
}

void SecondScreen::closedFromOutside()
{
    if (!m_on)
        return;
    m_on = false;
    m_mirror = QSizeF();
    emit switched(false);
    reportSurface();
}

void SecondScreen::setMainDisplay(QSizeF mainDisplay)
{
    if (mainDisplay.isEmpty())
        return;
    m_main = mainDisplay;
    if (!m_mirror.isEmpty())
        setSizes(mainDisplay, m_mirror);
    else
        reportSurface();
}

void SecondScreen::setSizes(QSizeF mainDisplay, QSizeF mirror)
{
    if (mainDisplay.isEmpty() || mirror.isEmpty())
        return;
    m_main = mainDisplay;
    if (m_on)
        m_mirror = mirror;
    // A 6400 by 4800 display with a 12800 by 7200 mirror gives ratios 2 and 1.5; with the mode
    // off, scale() takes the smaller, 1.5.
    const double w = mirror.width() / mainDisplay.width();
    const double h = mirror.height() / mainDisplay.height();
    if (w != m_widthRatio || h != m_heightRatio) {
        m_widthRatio = w;
        m_heightRatio = h;
        emit scaleChanged();
    }
    reportSurface();
}

QSizeF SecondScreen::layoutSurface() const
{
    return m_on && !m_mirror.isEmpty() ? m_mirror : m_main;
}

void SecondScreen::reportSurface()
{
    const QSizeF surface = layoutSurface();
    if (surface.isEmpty() || surface == m_surface)
        return;
    m_surface = surface;
    emit layoutSurfaceChanged(surface);
}

PaintScale SecondScreen::scale() const
{
    const double s = m_on && !m_mirror.isEmpty() ? fitOn(m_mirror).scale : std::min(m_widthRatio, m_heightRatio);
    return PaintScale::uniform(s);
}

QScreen *SecondScreen::chooseScreen(const QList<QScreen *> &screens, const QScreen *mainScreen)
{
    for (QScreen *screen : screens) {
        if (screen && screen != mainScreen)
            return screen;
    }
    return nullptr;
}
