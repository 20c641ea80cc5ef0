/*
 * Turns five actions into moves within the verse font and size lists. The triggers go through
 * choose() on a list and keep no position of their own. Entry 0 of the size list is the automatic
 * size, so stepping works on the entries from 1 up.
 */
#include "appearance/StyleCommands.h"

#include "appearance/FontChoices.h"
#include "display/LayoutState.h"

#include <QAction>

#include <algorithm>
#include <cmath>

StyleCommands::StyleCommands(FontChoices &fonts, const LayoutState &layout, QObject *parent)
    : QObject(parent)
    , automaticSize(new QAction(this))
    , smallerSize(new QAction(this))
    , largerSize(new QAction(this))
    , previousFont(new QAction(this))
    , nextFont(new QAction(this))
    , m_fonts(fonts)
    , m_layout(layout)
{
    automaticSize->setObjectName(QStringLiteral("automaticSize"));
    smallerSize->setObjectName(QStringLiteral("smallerSize"));
    largerSize->setObjectName(QStringLiteral("largerSize"));
    previousFont->setObjectName(QStringLiteral("previousFont"));
    nextFont->setObjectName(QStringLiteral("nextFont"));
    connect(automaticSize, &QAction::triggered, this, [this] { m_fonts.Cbwfsize.choose(0); });
    connect(smallerSize, &QAction::triggered, this, [this] { stepSize(-1); });
    connect(largerSize, &QAction::triggered, this, [this] { stepSize(+1); });
    connect(previousFont, &QAction::triggered, this, [this] {
        if (m_fonts.Cbwfname.index() > 0)
            m_fonts.Cbwfname.choose(m_fonts.Cbwfname.index() - 1);
    });
    connect(nextFont, &QAction::triggered, this, [this] {
        // The index can be negative when nothing is chosen; without the first test, -1 + 1 would
        // pick the first font.
        const int index = m_fonts.Cbwfname.index();
        if (index >= 0 && index < m_fonts.Cbwfname.count() - 1)
            m_fonts.Cbwfname.choose(index + 1);
    });
}

// A fixed size steps within the list; from "自动" the step starts at the entry nearest
// the automatic size in use.
void StyleCommands::stepSize(int direction)
{
    ChoiceList &sizes = m_fonts.Cbwfsize;
    const int last = sizes.count() - 1;
    const int index = sizes.index();
    if (last < 1)
        return;
    if (index > 0) {
        // A step down from entry 1 is dropped, so it does not switch to the automatic size.
        const int next = index + direction;
        if (next >= 1 && next <= last)
            sizes.choose(next);
        return;
    }
    // An automatic size of 20 gives 20 / 2 - 2 = 8, so larger picks entry 9 and smaller entry 7. A
    // size of 60 gives 28, held to 16. The upper bound also respects a shorter list, and last is
    // at least 1 here, so the bounds of the clamp cannot cross.
    const int i = std::clamp(int(std::floor(m_layout.autoFontSize / 2 - 2)), 1, 16);
    sizes.choose(std::clamp(i + direction, 1, std::min(16, last)));
}
