/*
 * Tracks held keys in the first m_keyCount slots of a fixed table and signals each change to
 * whoever paints them. Presses append, releases close the gap, and switching or hiding the display
 * empties the table.
 */
#include "keyboard/KeyDisplay.h"

#include "keyboard/KeyLayout.h"

#include <QAction>

KeyDisplay::KeyDisplay(const QString &text, const QString &tip, QObject *parent)
    : QObject(parent)
    , toggle(new QAction(text, this))
{
    toggle->setObjectName(QStringLiteral("ToggleKeyDisplay"));
    toggle->setCheckable(true);
    toggle->setToolTip(tip);
    connect(toggle, &QAction::triggered, this, [this] { ToggleKeyDisplay(); });
}

bool KeyDisplay::pressed(int code) const
{
    return slotOf(code) >= 0;
}

// Held codes without a key cap are skipped, so the list can be shorter than keyCount().
QList<QRectF> KeyDisplay::marks() const
{
    QList<QRectF> rects;
    for (int i = 0; i < m_keyCount; ++i) {
        if (const KeyCap *key = keylayout::find(m_pressedKeys[i]))
            rects.append(key->rect);
    }
    return rects;
}

int KeyDisplay::slotOf(int code) const
{
    for (int i = 0; i < m_keyCount; ++i) {
        if (m_pressedKeys[i] == code)
            return i;
    }
    return -1;
}

void KeyDisplay::KeyPressedShow(int code)
{
    if (!m_on || slotOf(code) >= 0 || m_keyCount >= slotCount)
        return;
    m_pressedKeys[m_keyCount++] = code;
    emit keysChanged({ code });
}

void KeyDisplay::KeyReleasedShow(int code)
{
    if (!m_on)
        return;
    const int slot = slotOf(code);
    if (slot < 0)
        return;
    // The last entry fills the gap: with A, B, C held, releasing A leaves C, B.
    m_pressedKeys[slot] = m_pressedKeys[m_keyCount - 1];
    --m_keyCount;
    // Every frame is redrawn from the held keys, so the released key's frame goes with it.
    emit keysChanged({ code });
}

void KeyDisplay::ToggleKeyDisplay()
{
    setOn(!m_on);
}

void KeyDisplay::setOn(bool on)
{
    // Compared afterwards so that only a real change is signalled: after hideWindow() the first
    // toggle merely switches off, silently, and the second shows the window.
    const bool wasShown = windowShown();
    m_on = on;
    m_hidden = false;
    m_keyCount = 0; // switched on, every key starts with its normal picture
    toggle->setChecked(on);
    if (wasShown != windowShown())
        emit windowShownChanged(windowShown());
}

void KeyDisplay::ResetKeyHighlights()
{
    if (!m_on || m_keyCount == 0)
        return;
    // Copied before the count is cleared, because listeners need the codes while pressed() must
    // already answer false.
    const QList<int> codes(m_pressedKeys.begin(), m_pressedKeys.begin() + m_keyCount);
    m_keyCount = 0;
    emit keysChanged(codes);
}

void KeyDisplay::hideWindow()
{
    if (!windowShown())
        return;
    m_keyCount = 0;
    m_hidden = true;
    emit windowShownChanged(false);
}
