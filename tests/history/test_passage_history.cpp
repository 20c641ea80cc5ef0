#include "selection/SelectionFixture.h"

#include "history/HistoryMenus.h"
#include "history/PageKeySeries.h"
#include "platform/MessageBoxes.h"
#include "platform/SqliteDatabase.h"

#include <QAction>
#include <QWidget>

namespace {

// Verse v (from 1) of chapter z (from 1) of Genesis, committed as a single verse.
void commitGenesis(SelectionFixture &f, int z, int v, int g = 0)
{
    f.groups->select(g, { 0, 0, z - 1, v - 1 });
}

struct RefinementCase {
    const char *name;
    std::vector<QString> steps; // keys typed into the letter input; "+ms" moves the clock
    int count;
    QString newest;
};

} // namespace

TEST(PassageHistory, TypedRefinementsMergeWithinTheWindow)
{
    const std::vector<RefinementCase> cases = {
        { "1 then 12 within 2.5 s", { u"csj1:1"_qs, u"2"_qs }, 1, u"创 1 章12节"_qs },
        { "1 then 12 after 2.5 s", { u"csj1:1"_qs, u"+2500"_qs, u"2"_qs }, 2, u"创 1 章12节"_qs },
        { "1 then 2", { u"csj1:1"_qs, u"\b2"_qs }, 2, u"创 1 章2节"_qs },
        { "worked example", { u"csj1235"_qs }, 1, u"创 12 章3→5节"_qs },
        { "a new last verse replaces", { u"yhf3 16 18"_qs, u"+5000"_qs, u"\b\b20"_qs }, 1, u"约 3 章16→20节"_qs },
        { "another chapter", { u"csj1:1"_qs, u"\b\b\b2:1"_qs }, 2, u"创 2 章1节"_qs },
        { "psalm unit", { u"sp 23:1-6"_qs }, 1, u"诗 23 篇1→6节"_qs },
    };
    for (const RefinementCase &c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture f;
        for (const QString &step : c.steps) {
            if (step.startsWith(u'+'))
                f.clock.advance(step.mid(1).toInt());
            else
                f.type(step);
        }
        EXPECT_EQ(f.history->historyCount(), c.count);
        EXPECT_EQ(f.history->captions().value(c.count - 1), c.newest);
        EXPECT_EQ(f.history->historyPos(), c.count);
        EXPECT_EQ(f.history->backEnabled(), c.count > 1);
        EXPECT_FALSE(f.history->forwardEnabled());
    }
}

TEST(PassageHistory, ChoosingAChapterClosesTheWindow)
{
    SelectionFixture f;
    commitGenesis(f, 24, 3);
    f.groups->choose(0, VerseGroups::FirstVerse, 33); // verse 34 at once: a refinement of verse 3
    EXPECT_EQ(f.history->captions(), QStringList { u"创 24 章34节"_qs });
    f.groups->choose(0, VerseGroups::Chapter, 23);
    f.groups->choose(0, VerseGroups::FirstVerse, 2); // verse 3 again, after the chapter was chosen: a new entry
    EXPECT_EQ(f.history->historyCount(), 2);
}

TEST(PassageHistory, SeventeenthCommitDropsTheOldest)
{
    SelectionFixture f;
    for (int z = 1; z <= 17; ++z)
        commitGenesis(f, z, 1, z % 4);
    ASSERT_EQ(f.history->historyCount(), 16);
    EXPECT_EQ(f.history->captions().front(), u"创 2 章1节"_qs);
    EXPECT_EQ(f.history->captions().back(), u"创 17 章1节"_qs);
    EXPECT_EQ(f.history->slot(1).values, (std::array<int, 6> { 2, 0, 0, 1, 0, 0 })); // values move with captions
    EXPECT_EQ(f.history->slot(16).values, (std::array<int, 6> { 1, 0, 0, 16, 0, 0 }));
    EXPECT_EQ(f.history->historyPos(), 16);
}

TEST(PassageHistory, RecallDrivesItsGroupAndAddsNothing)
{
    SelectionFixture f;
    f.groups->MakeCurrent(1);
    f.type(u"yhf3 16 18"_qs);
    f.input->close();
    f.clock.advance(3000);
    commitGenesis(f, 1, 1, 0);
    f.groups->MakeCurrent(0);
    f.groups->setShown(2, true);
    ASSERT_EQ(f.history->historyCount(), 2);

    EXPECT_TRUE(f.history->stepBack());
    EXPECT_EQ(f.history->historyCount(), 2);
    EXPECT_EQ(f.history->historyPos(), 1);
    EXPECT_FALSE(f.history->backEnabled());
    EXPECT_TRUE(f.history->forwardEnabled());
    EXPECT_FALSE(f.history->stepBack()); // at the first entry
    const VerseGroups::Group &g1 = std::as_const(*f.groups).group(1);
    EXPECT_EQ(f.groups->curGroup(), 1);
    EXPECT_TRUE(g1.Checkzj.isChecked());
    EXPECT_EQ(g1.Cbjend.text(), u"18"_qs);
    EXPECT_FALSE(std::as_const(*f.groups).group(0).Checkzj.isChecked());
    EXPECT_FALSE(std::as_const(*f.groups).group(2).Checkzj.isChecked());
    EXPECT_TRUE(f.groups->recordHistory());

    EXPECT_TRUE(f.history->pick(1));
    EXPECT_EQ(f.groups->curGroup(), 0);
    EXPECT_EQ(f.history->historyCount(), 2);
    EXPECT_FALSE(f.history->forwardEnabled());
    EXPECT_TRUE(f.history->backEnabled());
}

TEST(PassageHistory, StepsAreRefusedWhileContinuousReadingRuns)
{
    SelectionFixture f;
    commitGenesis(f, 1, 1);
    commitGenesis(f, 2, 1);
    EXPECT_EQ(f.history->StepHistory(false), u"已经到最后位置"_qs);
    f.groups->setLocked(true); // continuous reading runs
    EXPECT_FALSE(f.history->stepBack());
    EXPECT_FALSE(f.history->pick(0));
    EXPECT_EQ(f.history->StepHistory(true), QString());
    EXPECT_EQ(f.history->historyPos(), 2);
    f.groups->setLocked(false);
    EXPECT_EQ(f.history->StepHistory(true), u"上一处经文"_qs);
    EXPECT_EQ(f.history->historyPos(), 1);
    EXPECT_EQ(f.history->StepHistory(true), u"已经到最前位置"_qs);
    EXPECT_EQ(f.history->historyPos(), 1);
    EXPECT_EQ(f.history->StepHistory(false), u"下一处经文"_qs);
}

TEST(PassageHistory, StoredHistorySurvivesReopeningTheFile)
{
    SelectionFixture f;
    QWidget window;
    commitGenesis(f, 1, 1);
    EXPECT_EQ(f.history->historyCount(), 1);
    {
        HistoryMenus menus(*f.history, f.script, &window);
        menus.prepareStoreMenu();
        EXPECT_FALSE(menus.MsaveJ()->isEnabled()); // one entry cannot be stored
        EXPECT_FALSE(menus.MloadJ()->isEnabled());
    }
    f.groups->MakeCurrent(3);
    f.type(u"sp 119:105-112"_qs);
    f.input->close();
    commitGenesis(f, 50, 26, 2);
    const QStringList captions = f.history->captions();
    ASSERT_EQ(captions.size(), 3);

    messageboxes::clearShown();
    {
        HistoryMenus menus(*f.history, f.script, &window);
        menus.MsaveJ()->trigger(); // nothing stored yet: no question
    }
    EXPECT_TRUE(messageboxes::shown().isEmpty());

    f.openHistory(); // a new connection to the same file, and an empty history
    ASSERT_EQ(f.history->historyCount(), 0);
    HistoryMenus menus(*f.history, f.script, &window);
    menus.prepareStoreMenu();
    EXPECT_TRUE(menus.MloadJ()->isEnabled());
    messageboxes::setNextAnswer(true);
    menus.MloadJ()->trigger();
    ASSERT_EQ(messageboxes::shown().size(), 1);
    EXPECT_EQ(messageboxes::shown().front(),
        u"提示：|确定要把以下经文装入历史记录吗？\n\n创 1 章1节  诗 119 篇105→112节创 50 章26节  "_qs);
    EXPECT_EQ(f.history->captions(), captions);
    EXPECT_EQ(f.history->slot(2).values, (std::array<int, 6> { 3, 2, 1, 118, 104, 7 }));
    EXPECT_EQ(f.history->historyPos(), 1);
    EXPECT_FALSE(f.history->backEnabled());
    EXPECT_TRUE(f.history->forwardEnabled());
    for (int g = 0; g < verseGroupCount; ++g)
        EXPECT_FALSE(std::as_const(*f.groups).group(g).Checkzj.isChecked());

    // Loading shows nothing; stepping forward recalls the second entry.
    EXPECT_TRUE(f.history->stepForward());
    EXPECT_EQ(std::as_const(*f.groups).group(3).Cbjend.text(), u"112"_qs);

    // Replacing a stored history asks first; "否" keeps it.
    commitGenesis(f, 3, 3);
    messageboxes::clearShown();
    messageboxes::setNextAnswer(false);
    menus.prepareStoreMenu(); // as the right-button press does before the menu opens
    menus.MsaveJ()->trigger();
    EXPECT_EQ(messageboxes::shown(), QStringList { u"提示：|确定要保存历史经文，替换原来保存的历史经文吗？"_qs });
    EXPECT_EQ(f.history->storeAccess().storedCount(), 3);

    menus.prepareStoreMenu();
    menus.MsaveClear()->trigger();
    EXPECT_EQ(f.history->historyCount(), 0);
    EXPECT_FALSE(f.history->backEnabled());
    EXPECT_EQ(f.history->storeAccess().storedCount(), 3); // clearing leaves the table alone
}

// Stored rows that name no passage (a damaged table) are not offered: the question names
// only the sound entries and only they are loaded; each of them recalls its passage.
TEST(PassageHistory, DamagedStoredRowsAreNotOffered)
{
    SelectionFixture f;
    QWidget window;
    HistoryMenus menus(*f.history, f.script, &window);
    SqliteDatabase &db = f.database->database();
    for (int z = 1; z <= 5; ++z)
        commitGenesis(f, z, 1);
    menus.prepareStoreMenu();
    menus.MsaveJ()->trigger();
    const auto damage = [&db](int row, const char *change) {
        db.exec(QStringLiteral("UPDATE savejw SET %1 WHERE rowid = (SELECT rowid FROM savejw ORDER BY rowid "
                               "LIMIT 1 OFFSET %2)")
                    .arg(QLatin1String(change))
                    .arg(row - 1));
    };
    damage(2, "savej1 = 5, savej2 = 99"); // a book beyond its category
    damage(4, "savej5 = 200"); // a last verse beyond the chapter
    damage(3, "savej0 = 7"); // no such verse group

    messageboxes::clearShown();
    messageboxes::setNextAnswer(true);
    menus.prepareStoreMenu();
    ASSERT_TRUE(menus.MloadJ()->isEnabled());
    menus.MloadJ()->trigger();
    EXPECT_EQ(
        messageboxes::shown(), QStringList { u"提示：|确定要把以下经文装入历史记录吗？\n\n创 1 章1节  创 5 章1节"_qs });
    EXPECT_EQ(f.history->captions(), QStringList({ u"创 1 章1节"_qs, u"创 5 章1节"_qs }));
    EXPECT_TRUE(f.history->stepForward());
    EXPECT_EQ(std::as_const(*f.groups).group(0).Cbz.index(), 4);
    EXPECT_TRUE(std::as_const(*f.groups).group(0).Checkzj.isChecked());

    // Only one sound entry is left: nothing to offer.
    damage(1, "savej3 = 50");
    menus.prepareStoreMenu();
    EXPECT_FALSE(menus.MloadJ()->isEnabled());
}

TEST(PassageHistory, DamagedRowsRecallNothingAndMissingRowsAreNotWritten)
{
    SelectionFixture f;
    QWidget window;
    HistoryMenus menus(*f.history, f.script, &window);
    SqliteDatabase &db = f.database->database();
    commitGenesis(f, 1, 1);
    commitGenesis(f, 2, 1);
    // Two sound entries among damaged ones: the sound ones load and recall their passage.
    db.exec(u"UPDATE savejw SET savecount = 99, savejw = 'x', savej0 = 1, savej1 = 7, savej2 = 40, savej3 = 0"_qs);
    db.exec(u"UPDATE savejw SET savej2 = 1, savej4 = 2, savej5 = 0 WHERE rowid IN (SELECT rowid FROM savejw "
            "ORDER BY rowid LIMIT 2)"_qs);
    messageboxes::setNextAnswer(true);
    menus.MloadJ()->trigger();
    EXPECT_EQ(f.history->historyCount(), 2);
    EXPECT_TRUE(f.history->pick(1));
    EXPECT_EQ(std::as_const(*f.groups).group(1).Cbbook.index(), 1);
    EXPECT_EQ(std::as_const(*f.groups).group(1).Cbj.index(), 2);
    EXPECT_TRUE(std::as_const(*f.groups).group(1).Checkzj.isChecked());
    EXPECT_TRUE(f.groups->recordHistory());

    // Missing rows: the store is refused with a message, the table keeps what it had.
    db.exec(u"DELETE FROM savejw WHERE rowid > 10"_qs);
    messageboxes::clearShown();
    messageboxes::setNextAnswer(true);
    menus.prepareStoreMenu();
    menus.MsaveJ()->trigger();
    ASSERT_EQ(messageboxes::shown().size(), 2);
    EXPECT_TRUE(messageboxes::shown().back().startsWith(u"错误|历史经文没有保存"_qs));
    EXPECT_EQ(f.history->storeAccess().storedCount(), 99);
}

TEST(PassageHistory, TwoPageKeyPressesStepThreeClear)
{
    SelectionFixture f;
    commitGenesis(f, 1, 1);
    commitGenesis(f, 2, 1);
    PageKeySeries series;
    QStringList notices;
    int clears = 0;
    QObject::connect(&series, &PageKeySeries::doublePress, [&](bool up) { notices << f.history->StepHistory(up); });
    QObject::connect(&series, &PageKeySeries::triplePress, [&] { ++clears; });

    const auto run = [&](std::initializer_list<bool> presses) {
        for (bool up : presses)
            series.press(up);
        series.finishSeries();
    };
    run({ true }); // one press only scrolls
    run({ true, true }); // back to the first entry
    run({ true, true }); // already there
    run({ false, true, true }); // a change of key starts a new series
    run({ false, false, false });
    EXPECT_EQ(notices, QStringList({ u"上一处经文"_qs, u"已经到最前位置"_qs, u"已经到最前位置"_qs }));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(f.history->historyPos(), 1);
}
