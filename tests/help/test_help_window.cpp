/*
 * Checks the help feature at three levels: the page and topic logic without a window, the help
 * window on its own, and the window as opened from the running program. The window tests send real
 * key presses and clicks, then compare what is visible with the page number held by the logic. The
 * last test reads the manual's picture files themselves, so it depends on the built program
 * folder.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "appearance/StylePanel.h"
#include "help/HelpCommands.h"
#include "help/HelpFeatures.h"
#include "help/HelpPages.h"
#include "help/HelpWindow.h"
#include "support/TempProgramFolder.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The real main window on a fresh copy of the database.
struct Program {
    // The order matters: each member is built from an earlier one, and destruction runs backwards,
    // so the window goes before the core and the folder goes last.
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    MainWindow window { core };
};

} // namespace

TEST(HelpPages, TopicsStartWhereTheyShouldAndPagingCrossesTopics)
{
    struct Case {
        int topic;
        int page;
        bool up;
        bool down;
    };
    // The topics tested start on pages 1, 5, 10, 14 and 16. Only the first page of all lacks the
    // up button and only the last lacks the down button; the starts in between have both.
    for (const Case &c : { Case { 0, 1, false, true }, Case { 1, 5, true, true }, Case { 4, 10, true, true },
             Case { 8, 14, true, true }, Case { 9, 16, true, false } }) {
        HelpPages pages;
        pages.chooseTopic(c.topic);
        EXPECT_EQ(pages.page(), c.page) << c.topic;
        EXPECT_EQ(pages.upVisible(), c.up) << c.topic;
        EXPECT_EQ(pages.downVisible(), c.down) << c.topic;
        EXPECT_EQ(pages.topicColour(c.topic), HelpPages::selectedColour());
    }
    HelpPages pages;
    pages.chooseTopic(0);
    // Topic 0 covers pages 1 to 4, so three steps from page 1 stay inside it and the fourth
    // crosses into topic 1.
    for (int i = 0; i < 3; ++i)
        pages.CmdDown();
    EXPECT_EQ(pages.page(), 4);
    pages.CmdDown();
    EXPECT_EQ(pages.page(), 5); // the first page of topic 1
    // Thirty steps are far more than the 11 left between pages 5 and 16, which shows that paging
    // stops at the last page and does not wrap.
    for (int i = 0; i < 30; ++i)
        pages.CmdDown();
    EXPECT_EQ(pages.page(), 16);
}

TEST(HelpPages, AboutPageResetsButtonsZeroToEightOnly)
{
    HelpPages pages;
    EXPECT_TRUE(pages.aboutShown());
    EXPECT_EQ(pages.topicColour(9), HelpPages::newFeaturesColour());
    pages.chooseTopic(9);
    pages.Cmdmain();
    EXPECT_TRUE(pages.aboutShown());
    EXPECT_FALSE(pages.upVisible());
    EXPECT_FALSE(pages.downVisible());
    // Going back to the about page leaves button 9 in the selected colour; it does not return to
    // the new-features colour it had at the start.
    EXPECT_EQ(pages.topicColour(9), HelpPages::selectedColour());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pages.topicColour(i), HelpPages::normalColour());
}

TEST(HelpWindow, AboutPageNamesTheEditionAndAMissingPageKeepsThePicture)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("help"));
    // Only page 1 gets a picture, so the later step to page 2 meets a missing file.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("help/1.jpg"))));
    HelpWindow window(folder.path() + QLatin1Char('/'), { QStringLiteral("Sorvel5.20无声版--SP2"), true });
    window.show();
    EXPECT_EQ(window.Lbsoft->text(), QStringLiteral("《Sorvel5.20无声版--SP2》"));
    EXPECT_EQ(
        window.Label9->text(), QStringLiteral("  本软件经文内容采用中文“和合本圣经”；需要有声版请Email或QQ联系我们！"));
    EXPECT_EQ(window.Label7->text(), QStringLiteral("谢谢您使用本软件，希望能给您带来益处！愿神的恩惠、平安归于您！"));
    EXPECT_TRUE(window.Fhmain->isVisible());
    EXPECT_FALSE(window.Imagehelp->isVisible());
    EXPECT_FALSE(window.CmdUp->isVisible());

    QTest::mouseClick(window.Cmdsm[0], Qt::LeftButton);
    EXPECT_FALSE(window.Fhmain->isVisible());
    EXPECT_TRUE(window.Imagehelp->isVisible());
    EXPECT_FALSE(window.CmdUp->isVisible());
    EXPECT_TRUE(window.CmdDown->isVisible());
    const QImage first = window.Imagehelp->pixmap().toImage();
    ASSERT_FALSE(first.isNull());
    QTest::mouseClick(window.CmdDown, Qt::LeftButton); // help/2.jpg is missing
    EXPECT_EQ(window.pages().page(), 2);
    // The page number moves on although the picture cannot be loaded, and the label keeps the
    // previous picture instead of going blank.
    EXPECT_EQ(window.Imagehelp->pixmap().toImage(), first);
    EXPECT_TRUE(window.CmdUp->isVisible());

    QSignalSpy closed(&window, &HelpWindow::closed);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(HelpWindow, VoicedEditionNote)
{
    // The edition flag alone chooses the note. No page is opened here, so an empty folder will do.
    HelpWindow window(QString(), { QStringLiteral("Sorvel5.20版--SP2"), false });
    EXPECT_EQ(
        window.Label9->text(), QStringLiteral("  本软件经文内容采用中文“和合本圣经”，由主内肢体提供圣经朗读录音！"));
}

TEST(HelpWindow, F1AndTheButtonOpenOneWindowThatClosesWithEscOrAltF4)
{
    Program program;
    MainWindow &window = program.window;
    AppCore &core = program.core;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HelpFeatures &help = *window.help();
    QSignalSpy closed(&help, &HelpFeatures::helpClosed);

    window.activateWindow();
    // There may be no focus widget, depending on the platform; the key then goes to the main
    // window directly.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_F1);
    // A QPointer turns null when its object is deleted, so the waits below prove that closing
    // destroys the window and does not merely hide it.
    QPointer<HelpWindow> opened = help.helpWindow();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("帮助"));
    EXPECT_FALSE(opened->isModal());
    EXPECT_TRUE(window.isEnabled());
    QTest::mouseClick(help.helpButton(), Qt::LeftButton);
    EXPECT_EQ(help.helpWindow(), opened.data()); // one instance
    EXPECT_EQ(help.helpButton()->toolTip(), QStringLiteral("F1"));

    // The key goes to a button inside the window, so closing must also work when a child has the
    // focus.
    QTest::keyClick(opened->Cmdsm[3], Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !opened; }, 2000));
    EXPECT_EQ(closed.count(), 1);

    // The first window is gone by now, so the command has to build a new one, and the closed count
    // must reach 2.
    core.helpCommands().cmdhelp->trigger();
    opened = help.helpWindow();
    ASSERT_TRUE(opened);
    QTest::keyClick(opened->Cmdmain, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return !opened; }, 2000));
    EXPECT_EQ(closed.count(), 2);
    EXPECT_TRUE(window.isVisible());
}

TEST(HelpWindow, UpdateQuestionWaitsForAnOpenDialog)
{
    Program program;
    MainWindow &window = program.window;
    window.show();
    EXPECT_TRUE(window.help()->mayAskAboutUpdate());
    QDialog dialog(&window);
    dialog.setModal(true);
    // show() returns at once where exec() would block, so the answer can be checked while the
    // modal dialog is up.
    dialog.show();
    EXPECT_FALSE(window.help()->mayAskAboutUpdate());
    dialog.hide();
    EXPECT_TRUE(window.help()->mayAskAboutUpdate());
}

TEST(HelpWindow, WebPanelLinesUpWithP1InTheMaximisedWindow)
{
    Program program;
    MainWindow &window = program.window;
    window.show();
    QWidget *www = window.help()->webPanel();
    // Before maximising, the panel lies wholly outside the visible part of the window.
    EXPECT_FALSE(window.rect().intersects(www->geometry()));
    EXPECT_EQ(www->findChild<QPushButton *>(QStringLiteral("Cmdwww"))->text(), QStringLiteral("Tamrik"));
    EXPECT_EQ(www->findChild<QLabel *>(QStringLiteral("Lwww"))->text(),
        QStringLiteral("技术支持：https://sorvel.example.org/"));
    window.showMaximized();
    // Maximising takes effect through later events, so both the window state and the new layout
    // are waited for.
    ASSERT_TRUE(waitFor([&] { return window.isMaximized() && www->y() == window.stylePanel()->y(); }, 3000));
    EXPECT_GT(www->x(), window.stylePanel()->geometry().right());
}

// The manual's pages are drawn at build time; each must be there and carry text.
TEST(HelpPictures, EveryPageExistsAndIsNotBlank)
{
    for (int page = HelpPages::firstPage; page <= HelpPages::lastPage; ++page) {
        const QImage picture(QStringLiteral(SORVEL_PROGRAM_DIR "/") + HelpPages::pageFile(page));
        // A missing page ends the test here, before its pixels are read.
        ASSERT_FALSE(picture.isNull()) << page;
        EXPECT_EQ(picture.size(), QSize(972, 1080)) << page;
        // Count dark (text) pixels in the body.
        int dark = 0;
        // Every second pixel is sampled both ways: 390 rows of 426 make 166,140 samples, of which
        // more than 2000, about 1.2 percent, must be dark. The margins are left out.
        for (int y = 200; y < 980; y += 2) {
            for (int x = 60; x < 912; x += 2)
                dark += qGray(picture.pixel(x, y)) < 128;
        }
        EXPECT_GT(dark, 2000) << page;
    }
}
