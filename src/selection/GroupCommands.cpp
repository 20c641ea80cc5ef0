/*
 * Builds the actions for the verse groups and keeps their caption, check mark and enabled state in
 * step with the groups. The actions call VerseGroups operations; signals from the show boxes, the
 * first-verse lists and the current group lead back to the actions. The groups are held by
 * reference long after construction, so they must outlive the use of the actions.
 */
#include "selection/GroupCommands.h"

#include "data/Script.h"
#include "selection/VerseGroups.h"

#include <QAction>

GroupCommands::GroupCommands(
    VerseGroups &groups, const Script &script, std::function<bool()> passageShown, QObject *parent)
    : QObject(parent)
    , m_groups(groups)
    , m_script(script)
    , m_passageShown(passageShown)
{
    hideAll = new QAction(script.ui(QStringLiteral("不显示经文")), this);
    hideAll->setObjectName(QStringLiteral("hideAll"));
    hideAll->setToolTip(script.ui(QStringLiteral("不显示经文_Ctrl+0")));
    connect(hideAll, &QAction::triggered, this, [&groups] { groups.hideAll(); });
    clearDisplay = new QAction(script.ui(QStringLiteral("不显示经文")), this);
    clearDisplay->setObjectName(QStringLiteral("Mclear"));
    // The state is asked for at the click and not taken from the caption, so a caption that lags
    // behind cannot reverse the command.
    connect(clearDisplay, &QAction::triggered, this, [&groups, passageShown] {
        if (passageShown())
            groups.hideAll();
        else if (groups.placeOf(groups.curGroup()).first >= 0)
            groups.setShown(groups.curGroup(), true);
    });

    for (int g = 0; g < verseGroupCount; ++g) {
        // Groups count from 0 in code and from 1 on screen: g = 0 is group 1 with Ctrl+1.
        QAction *current = new QAction(script.ui(QStringLiteral("第%1组经文").arg(g + 1)), this);
        current->setObjectName(QStringLiteral("makeCurrent%1").arg(g));
        current->setToolTip(script.ui(QStringLiteral("设为当前经文组_Ctrl+%1").arg(g + 1)));
        connect(current, &QAction::triggered, this, [&groups, g] { groups.numberClicked(g); });
        makeCurrent[g] = current;

        QAction *show = new QAction(script.ui(QStringLiteral("显示第%1组经文").arg(g + 1)), this);
        show->setObjectName(QStringLiteral("Checkzj%1").arg(g));
        show->setCheckable(true);
        const Toggle &box = groups.showBox(g);
        show->setChecked(box.isChecked());
        // The box runs its handler; the action only mirrors it (also a refused change).
        connect(show, &QAction::triggered, this, [&groups, g, show](bool on) {
            groups.setShown(g, on);
            show->setChecked(groups.isShown(g));
        });
        // setChecked() does not emit triggered, so a change that starts at the box does not run
        // setShown() again.
        connect(&box, &Toggle::clicked, show, [show](int value) { show->setChecked(value == 1); });
        showGroup[g] = show;
        const ChoiceList &first = groups.selector(g, VerseGroups::FirstVerse);
        // Both signals are needed: new items drop the choice without indexChanged, and that can
        // disable Mclear.
        connect(&first, &ChoiceList::indexChanged, this, &GroupCommands::follow);
        connect(&first, &ChoiceList::itemsChanged, this, &GroupCommands::follow);
    }
    connect(&groups, &VerseGroups::currentGroupChanged, this, &GroupCommands::follow);
    // Sets the first caption; passageShown must therefore be callable during construction.
    follow();
}

void GroupCommands::follow()
{
    const bool shown = m_passageShown();
    clearDisplay->setText(m_script.ui(shown ? QStringLiteral("不显示经文") : QStringLiteral("显示当前经文")));
    clearDisplay->setEnabled(shown || m_groups.placeOf(m_groups.curGroup()).first >= 0);
}
