/*
 * Guesses the next font and calls the prepare callback for it after a short rest. Pointing at an
 * entry, or choosing one a single step away, goes through expect(), which restarts the timer. The
 * step is measured when the index changes and used up when the choice is reported, so indexChanged
 * has to arrive before chosen.
 */
#include "appearance/FontLookahead.h"

#include "selection/ChoiceList.h"

#include <cstdlib>
#include <exception>
#include <utility>

FontLookahead::FontLookahead(ChoiceList &fonts, Prepare prepare, QObject *parent)
    : QObject(parent)
    , m_fonts(fonts)
    , m_prepare(std::move(prepare))
    , m_shown(fonts.index())
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(rest);
    connect(&m_rest, &QTimer::timeout, this, [this] {
        // The list or its selection may have changed while the timer ran, so the index is checked
        // again.
        if (m_expected < 0 || m_expected >= m_fonts.count() || m_expected == m_fonts.index())
            return;
        // Only a head start: whatever stops it, the choice itself still lays out and paints.
        try {
            m_prepare(m_fonts.itemText(m_expected));
        } catch (const std::exception &) {
        }
    });
    connect(&fonts, &ChoiceList::itemsChanged, this, [this] {
        m_shown = m_fonts.index();
        m_step = 0;
        m_rest.stop();
    });
    connect(&fonts, &ChoiceList::indexChanged, this, [this](int index) {
        m_step = m_shown >= 0 && index >= 0 ? index - m_shown : 0;
        m_shown = index;
    });
    connect(&fonts, &ChoiceList::pointedAt, this, &FontLookahead::expect);
    connect(&fonts, &ChoiceList::chosen, this, [this](int index) {
        const int step = std::exchange(m_step, 0);
        // Going from 4 to 5 expects 6, and from 5 to 4 expects 3; a longer jump gives no
        // direction.
        if (std::abs(step) == 1)
            expect(index + step);
        else
            m_rest.stop();
    });
}

void FontLookahead::expect(int index)
{
    m_rest.stop();
    if (index < 0 || index >= m_fonts.count() || index == m_fonts.index())
        return;
    m_expected = index;
    m_rest.start();
}
