/*
 * Sends real key and mouse events to the letter input and history widgets and checks what they
 * show against the objects behind them. Keys go from the view's line edit to LetterInput, which
 * writes the text and the verse group's choices; clicks on the history widgets move the position
 * in PassageHistory. The widgets sit on a black area without a main window, and history time is
 * moved by hand.
 */
#include "SelectionFixture.h"

#include "history/HistoryButtons.h"
#include "history/HistoryList.h"
#include "history/HistoryNotice.h"
#include "selection/LetterInputView.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Writes the picture when SORVEL_GRAB_DIR names a folder (to look at by eye).
void grabTo(QWidget &widget, const QString &name)
{
    // Without the variable the string is empty and nothing is written; with it, a failed save
    // fails the test.
    const QString dir = qEnvironmentVariable("SORVEL_GRAB_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(widget.grab().save(dir + u'/' + name));
    }
}

QWidget *displayArea(QSize size)
{
    // Created without a parent, so the caller owns it; both tests put it in a unique_ptr.
    auto *area = new QWidget;
    area->setObjectName(u"Picturebk"_qs);
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, Qt::black);
    area->setPalette(palette);
    area->resize(size);
    return area;
}

} // namespace

// Keys reach the grammar through the locked line, also with an input method about.
TEST(LetterInputView, TypedKeysGoThroughTheGrammarNotIntoTheLine)
{
    for (QSize size : { QSize(690, 436), QSize(1920, 1080) }) {
        SelectionFixture f;
        std::unique_ptr<QWidget> area(displayArea(size));
        LetterInputView view(*f.input, area.get());
        area->show();
        // The widgets are shown and placed only with their window, and the visibility checks and
        // clicks below rely on that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        EXPECT_FALSE(view.TXin()->isVisible());

        f.input->tryOpen(U'y'); // the main window's key press opens the line
        EXPECT_TRUE(view.TXin()->isVisible());
        // Read-only keeps the line edit from inserting keys itself, so its text comes from the
        // grammar alone.
        EXPECT_TRUE(view.TXin()->isReadOnly());
        EXPECT_FALSE(view.TXin()->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_EQ(view.ListIn()->count(), 17); // the codes beginning with Y
        QTest::keyClicks(view.TXin(), u"h"_qs);
        EXPECT_EQ(view.TXin()->text(), u"YH"_qs);
        EXPECT_EQ(view.ListIn()->item(0)->text(), u"YHF 约翰福音"_qs);
        grabTo(*area, u"letter-input-list-%1.png"_qs.arg(size.width()));

        // Item views take mouse events on their viewport, and visualItemRect() gives the position
        // in the same coordinates.
        QTest::mouseClick(view.ListIn()->viewport(), Qt::LeftButton, {},
            view.ListIn()->visualItemRect(view.ListIn()->item(0)).center());
        EXPECT_EQ(view.TXin()->text(), u"约翰福音"_qs);
        QTest::keyClicks(view.TXin(), u"3 16-18"_qs);
        EXPECT_EQ(view.TXin()->text(), u"约翰福音3：16－18"_qs);
        EXPECT_FALSE(view.ListIn()->isVisible());
        EXPECT_EQ(std::as_const(*f.groups).group(0).Cbjend.text(), u"18"_qs);
        grabTo(*area, u"letter-input-line-%1.png"_qs.arg(size.width()));

        QTest::keyClick(view.TXin(), Qt::Key_Backspace);
        // Only the last digit goes. The remaining 1 lies below the first verse 16 but stays in the
        // line.
        EXPECT_EQ(view.TXin()->text(), u"约翰福音3：16－1"_qs);
        QTest::keyClick(view.TXin(), Qt::Key_Return);
        EXPECT_FALSE(view.TXin()->isVisible());
    }
}

TEST(HistoryViews, ButtonsListAndNoticeMirrorTheHistory)
{
    SelectionFixture f;
    std::unique_ptr<QWidget> area(displayArea(QSize(1024, 640)));
    // The three views are declared after the area, so they are destroyed before the widget they
    // were given.
    HistoryButtons buttons(*f.history, f.script, area.get());
    HistoryList list(*f.history, area.get());
    HistoryNotice notice(area.get());
    buttons.move(8, 8);
    area->show();
    EXPECT_FALSE(buttons.CmdSaveP()->isEnabled());
    EXPECT_FALSE(list.showList()); // nothing to show yet

    for (const QString &keys : { u"yhf3 16"_qs, u"sp 23:1-6"_qs, u"csj1:1-5"_qs }) {
        f.type(keys);
        f.input->close();
        // Moves time on between passages without waiting; the three passages end up as three
        // entries.
        f.clock.advance(3000);
    }
    EXPECT_TRUE(buttons.CmdSaveP()->isEnabled());
    // The newest entry is the current one, so there is nothing to step forward to.
    EXPECT_FALSE(buttons.CmdSaveN()->isEnabled());
    QTest::mouseClick(buttons.CmdSaveP(), Qt::LeftButton);
    // Positions count from 1, so one step back from the third entry gives 2.
    EXPECT_EQ(f.history->historyPos(), 2);
    EXPECT_TRUE(buttons.CmdSaveN()->isEnabled());

    EXPECT_TRUE(list.showList());
    EXPECT_EQ(list.count(), 3);
    // Row 1 is the second passage typed: the list runs from oldest to newest.
    EXPECT_EQ(list.item(1)->text(), u"诗 23 篇1→6节"_qs);
    // StepHistory(false) steps forward and returns the text to show in the notice.
    notice.showNotice(f.history->StepHistory(false), QFont(u"宋体"_qs, 32), Qt::yellow, QRect(40, 40, 944, 560));
    EXPECT_EQ(notice.text(), u"下一处经文"_qs);
    grabTo(*area, u"history-list.png"_qs);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_FALSE(list.isVisible());
    // Row 0 is position 1. Going to an old entry adds none, so the count below stays 3.
    EXPECT_EQ(f.history->historyPos(), 1);
    EXPECT_EQ(f.history->historyCount(), 3);
    EXPECT_FALSE(buttons.CmdSaveP()->isEnabled());
}
