#include "display/SecondScreen.h"

#include <QScreen>

#include <algorithm>

void SecondScreen::ToggleSecondScreen()
{
    m_on = !m_on;
    emit switched(m_on);
}

void SecondScreen::closedFromOutside()
{
    if (!m_on)
        return;
    m_on = false;
    emit switched(false);
}

void SecondScreen::setSizes(QSizeF mainDisplay, QSizeF mirror)
{
    if (mainDisplay.isEmpty() || mirror.isEmpty())
        return;
    const double w = mirror.width() / mainDisplay.width();
    const double h = mirror.height() / mainDisplay.height();
    if (w == m_widthRatio && h == m_heightRatio)
        return;
    m_widthRatio = w;
    m_heightRatio = h;
    emit scaleChanged();
}

PaintScale SecondScreen::scale() const
{
    return { m_widthRatio, m_heightRatio, std::min(m_widthRatio, m_heightRatio) };
}

QScreen *SecondScreen::chooseScreen(const QList<QScreen *> &screens, const QScreen *mainScreen)
{
    for (QScreen *screen : screens) {
        if (screen && screen != mainScreen)
            return screen;
    }
    return nullptr;
}
