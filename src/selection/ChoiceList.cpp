/*
 * Keeps a chosen index within its items and a toggle at 0 or 1, and reports changes by signals
 * sent after the state is set, so handlers read the new value.
 */
#include "selection/ChoiceList.h"

void ChoiceList::setItems(const QStringList &items)
{
    m_items = items;
    m_index = -1;
    emit itemsChanged();
}

void ChoiceList::choose(int k)
{
    if (k < 0 || k >= count())
        return;
    if (m_index != k) {
        m_index = k;
        emit indexChanged(k);
    }
    emit chosen(k);
}

void ChoiceList::setIndexQuietly(int k)
{
    // Unlike choose(), this accepts -1, which removes the choice.
    if (k < -1 || k >= count() || k == m_index)
        return;
    m_index = k;
    emit indexChanged(k);
}

void ChoiceList::pointAt(int k)
{
    if (k >= 0 && k < count())
        emit pointedAt(k);
}

void Toggle::setValue(int value)
{
    value = value ? 1 : 0;
    if (value == m_value)
        return;
    m_value = value;
    emit clicked(value);
}
