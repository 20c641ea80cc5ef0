/*
 * Drives the verse search through its widgets, from the quick search line to the search window and
 * back to the passage groups. Text submitted to QuickSearch is either a reference, which goes to
 * the groups through referenceChosen, or a search, for which the launcher opens a FindWindow with
 * its own SearchSession. The session holds the hits and the collected verses, the grid shows the
 * hits through a model, and the buttons copy the collected verses or send them out through
 * showRequested. The last QuickSearch test uses a complete main window instead of WindowFixture.
 */
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "search/FindWindow.h"
#include "search/GroupFilling.h"
#include "search/QuickSearch.h"
#include "search/SearchResultModel.h"
#include "search/SearchSession.h"
#include "search/SearchWindowLauncher.h"
#include "selection/PassageFixture.h"
#include "support/RunningWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The members are built in this order and destroyed in reverse. The launcher is given quick,
// search and owner, so it must stay below them.
struct WindowFixture : PassageFixture {
    VerseSearch search { services.store(), services.catalogue() };
    QuickSearch quick { services.catalogue(), services.texts().all, services.texts().oldTestament,
        services.texts().newTestament };
    QWidget owner;
    SearchWindowLauncher launcher { quick, search, services.catalogue(), services.script(),
        { services.texts().all, services.texts().oldTestament, services.texts().newTestament }, &owner };

    // Returns null when the text is a reference, since no window opens then, and the window
    // already there when one is open.
    FindWindow *openWith(const QString &text)
    {
        quick.setText(text);
        quick.submit();
        return launcher.window();
    }
    // Needs an open window; the pointers are followed without a check.
    SearchSession &session() { return *launcher.window()->findChild<SearchSession *>(); }
    QPushButton *button(const char *caption)
    {
        // The caption must match exactly, and null comes back when no button has it.
        for (QPushButton *b : launcher.window()->findChildren<QPushButton *>()) {
            if (b->text() == QString::fromUtf8(caption))
                return b;
        }
        return nullptr;
    }
};

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Every row of the grid is as high as its verse text needs (29 characters a line).
void expectRowHeightsFollowTheTexts(QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 0 holds the running number, 1 the reference and 2 the verse text. The length is
        // counted in QString units, the same measure the height rule takes.
        const int characters = int(model->index(row, 2).data().toString().size());
        EXPECT_EQ(grid->rowHeight(row), twips::toPixelsRounded(SearchResultModel::rowHeightTwips(characters)))
            << model->index(row, 1).data().toString().toStdString();
    }
}

} // namespace

// A line holds 29 characters and is 255 twips high. So 29 characters give 255, 30 start a second
// line with 510, 59 = 2 * 29 + 1 give 765, and 110 need four lines, 1020.
TEST(FindWindow, RowHeightsFollowTheVerseLength)
{
    const struct {
        int characters;
        double twips;
    } cases[]
        = { { 10, 255 }, { 27, 255 }, { 28, 255 }, { 29, 255 }, { 30, 510 }, { 58, 510 }, { 59, 765 }, { 110, 1020 } };
    for (const auto &c : cases)
        EXPECT_EQ(SearchResultModel::rowHeightTwips(c.characters), c.twips) << c.characters;
}

TEST(FindWindow, SearchFillsTheGridWithNumbersReferencesAndTheOddRowColour)
{
    WindowFixture f;
    FindWindow *window = f.openWith(QStringLiteral("起初 神"));
    ASSERT_TRUE(window);
    QTableView *grid = window->grid();
    QAbstractItemModel *model = grid->model();
    ASSERT_GT(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toInt(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("创1:1"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("起初，　神创造天地。"));
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    // Rows count from 0, so the second row is the first coloured one. The number column stays
    // without a colour of its own.
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 224, 176));
    EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
    expectRowHeightsFollowTheTexts(grid);
}

// A second search sizes its rows afresh: a short verse in a row where a long one stood
// gets one line.
TEST(FindWindow, ASecondSearchSizesItsRowsAfresh)
{
    WindowFixture f;
    // A repeated word asks for two occurrences: the first is cut out of the verse before the
    // second is looked for.
    FindWindow *window = f.openWith(QStringLiteral("神 神"));
    ASSERT_TRUE(window);
    window->findChild<QLineEdit *>(QStringLiteral("Textfind"))->setText(QStringLiteral("牧者"));
    f.button("查找")->click();
    QTableView *grid = window->grid();
    QAbstractItemModel *model = grid->model();
    // Stays at -1 when no row has the reference, which the assertion below catches before the row
    // height is read.
    int psalm = -1;
    for (int row = 0; row < model->rowCount(); ++row)
        psalm = model->index(row, 1).data().toString() == QStringLiteral("诗23:1") ? row : psalm;
    ASSERT_GE(psalm, 0);
    EXPECT_EQ(grid->rowHeight(psalm), twips::toPixelsRounded(SearchResultModel::lineHeightTwips));
    expectRowHeightsFollowTheTexts(grid);
}

TEST(FindWindow, CollectsUpToFourDifferentVersesAndCopiesThem)
{
    WindowFixture f;
    f.openWith(QStringLiteral("神 神"));
    SearchSession &session = f.session();
    ASSERT_GT(session.hitCount(), 5);
    // collect answers false both for a verse already held and for a full collection. The refused
    // calls must leave the collection as it was, hence the size of 4 afterwards.
    EXPECT_TRUE(session.collect(0));
    EXPECT_FALSE(session.collect(0)) << "the same verse twice";
    EXPECT_TRUE(session.collect(1));
    EXPECT_TRUE(session.collect(2));
    EXPECT_TRUE(session.collect(3));
    EXPECT_FALSE(session.collect(4)) << "a fifth verse";
    ASSERT_EQ(session.collected().size(), 4u);

    const QString ref0 = session.reference(session.hits()[0]);
    const QString ref1 = session.reference(session.hits()[1]);
    const QString text0 = session.verseText(session.hits()[0]);
    f.button("复制章节")->click();
    EXPECT_TRUE(clipboardText().startsWith(QStringLiteral("【%1】【%2】").arg(ref0, ref1)));
    // The references follow one another without a separator, so the opening brackets count the
    // verses copied.
    EXPECT_EQ(clipboardText().count(QStringLiteral("【")), 4);
    f.button("复制经文")->click();
    EXPECT_TRUE(clipboardText().startsWith(QStringLiteral("【%1】%2\r\n【%3】").arg(ref0, text0, ref1)));
    // Each verse ends with a line break, the last one included, which makes four breaks for four
    // verses.
    EXPECT_EQ(clipboardText().count(QStringLiteral("\r\n")), 4);

    // Grid selection: reference and text columns, then the reference alone, then the text alone.
    QTableView *grid = f.launcher.window()->grid();
    QAbstractItemModel *model = grid->model();
    // Copies through the first action of the grid, so the copy action has to stay in front of any
    // other added there. ClearAndSelect drops the previous block, otherwise the cases would add
    // up.
    const auto selectAndCopy = [&](int firstRow, int lastRow, int firstColumn, int lastColumn) {
        grid->selectionModel()->select(
            QItemSelection(model->index(firstRow, firstColumn), model->index(lastRow, lastColumn)),
            QItemSelectionModel::ClearAndSelect);
        grid->setFocus();
        grid->actions().front()->trigger();
        return clipboardText();
    };
    EXPECT_EQ(selectAndCopy(0, 1, 1, 2),
        QStringLiteral("【%1】%2\r\n【%3】%4\r\n").arg(ref0, text0, ref1, session.verseText(session.hits()[1])));
    // The corners are given in reverse, row 1 to row 0, yet the references come out in row order.
    EXPECT_EQ(selectAndCopy(1, 0, 1, 1), QStringLiteral("【%1】【%2】").arg(ref0, ref1));
    EXPECT_EQ(selectAndCopy(0, 0, 2, 2), text0 + QStringLiteral("\r\n"));

    f.button("清除")->click();
    EXPECT_TRUE(session.collected().empty());
}

TEST(FindWindow, ShowAndExitPutsTheCollectedVersesIntoTheGroups)
{
    WindowFixture f;
    // The launcher only signals the verses; without this connection no group would change.
    QObject::connect(&f.launcher, &SearchWindowLauncher::showRequested,
        [&](const std::vector<SearchHit> &verses) { showCollectedVerses(f.groups, f.services.catalogue(), verses); });
    f.groups.select(3, { 0, 0, 0, 0, 2 });
    // Group 3 is shown beforehand so that the check at the end can tell that it was hidden.
    f.groups.setShown(3, true);
    f.quick.scope().chooseAll(2, 0, 4); // 新约, John
    f.openWith(QStringLiteral("神爱世人"));
    SearchSession &session = f.session();
    ASSERT_EQ(session.hitCount(), 1);
    session.collect(0);
    // The main window's scope is moved back before the button is pressed, so the book expected
    // below has to come from the collected verse and not from this scope.
    f.quick.scope().chooseAll(0, 0, 0);
    // A QPointer turns null when its window is deleted, so the check after the click holds whether
    // the window was destroyed or just hidden.
    QPointer<FindWindow> window = f.launcher.window();
    f.button("显示并退出")->click();
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());

    // The indices count from 0: book 42 is John, the 43rd, chapter index 2 is chapter 3 and verse
    // index 15 is verse 16.
    EXPECT_EQ(f.groups.bookOf(0), 42);
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbz.index(), 2);
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbj.index(), 15);
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbjend.index(), 0);
    EXPECT_TRUE(std::as_const(f.groups).group(0).Checkzj.isChecked());
    EXPECT_FALSE(std::as_const(f.groups).group(3).Checkzj.isChecked()) << "the display shows only the collected verses";
    EXPECT_EQ(f.quick.text(), QStringLiteral("神爱世人")) << "the window's text goes back to the main window";
}

TEST(FindWindow, ASecondRequestOnlyRaisesTheOpenWindow)
{
    WindowFixture f;
    FindWindow *window = f.openWith(QStringLiteral("以马内利"));
    const int hits = f.session().hitCount();
    ASSERT_GT(hits, 0);
    // Changes the scope and then the text in the main window. The open window must keep its own
    // text, scope and hits, so a second request must not start a new search.
    f.quick.scope().chooseAll(1, 0, 0);
    EXPECT_EQ(f.openWith(QStringLiteral("爱")), window);
    EXPECT_EQ(f.session().hitCount(), hits);
    EXPECT_EQ(f.session().text(), QStringLiteral("以马内利"));
    EXPECT_EQ(f.session().scope().Cbsj.index(), 0);
}

TEST(FindWindow, AnEmptyTextIsRefusedWithAMessage)
{
    WindowFixture f;
    // Opens the window without running a search, so there are no hits yet.
    f.quick.openEmpty();
    ASSERT_TRUE(f.launcher.window());
    EXPECT_EQ(f.session().hitCount(), 0);
    // Drops messages recorded earlier, because the whole list is compared below. An entry is the
    // title and the text joined by a bar.
    messageboxes::clearShown();
    f.button("查找")->click();
    EXPECT_EQ(messageboxes::shown(), QStringList { QStringLiteral("查找出错|查找内容不能为空！") });
}

TEST(QuickSearch, AReferenceGoesStraightToTheCurrentGroup)
{
    WindowFixture f;
    int searches = 0;
    // Counts the searches asked for; a text read as a reference must ask for none.
    QObject::connect(&f.quick, &QuickSearch::searchRequested, [&] { ++searches; });
    QObject::connect(&f.quick, &QuickSearch::referenceChosen, [&](const VerseReference &reference) {
        showReferenceInGroup(f.groups, f.services.catalogue(), f.groups.curGroup(), reference);
    });
    f.quick.setText(QStringLiteral("罗8:28-30"));
    f.quick.submit();
    EXPECT_EQ(searches, 0);
    EXPECT_FALSE(f.launcher.window());
    EXPECT_EQ(f.groups.bookOf(0), 44);
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbz.index(), 7);
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbj.index(), 27);
    // The end list begins at the chosen start verse, so with 28, 29, 30 the end verse 30 has index
    // 2.
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbjend.index(), 2);
}

// The main window's quick search holds the whole scope, testament, category and book,
// under its caption and with its tool-tips; the search window opens on the scope chosen
// there.
TEST(QuickSearch, TheMainWindowOffersTheWholeScope)
{
    RunningWindow running;
    AppCore &core = running.core;
    MainWindow &window = running.window;
    auto *frame = window.findChild<QGroupBox *>(QStringLiteral("Ffind"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), QStringLiteral("经文查找："));
    auto *text = frame->findChild<QLineEdit *>(QStringLiteral("Textfind"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toolTip(), QStringLiteral("在这里输入文字，多词可用空格分开。"));
    const struct {
        const char *name;
        const char *tip;
    } boxes[] = { { "Cbsj", "选择查找范围（新旧约）" }, { "Cbfgp", "选择查找范围（书卷分类）" },
        { "Cbfind", "查找范围（书卷）" } };
    std::vector<QComboBox *> scope;
    for (const auto &b : boxes) {
        auto *box = frame->findChild<QComboBox *>(QLatin1String(b.name));
        ASSERT_TRUE(box) << b.name;
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(b.tip));
        EXPECT_TRUE(box->isVisibleTo(&window));
        scope.push_back(box);
    }
    // By hand: 新约, then its first category, then its fifth book.
    emit scope[0]->activated(2);
    EXPECT_EQ(scope[1]->count(), 4) << "全部 and the three categories of the New Testament";
    emit scope[1]->activated(1);
    ASSERT_EQ(scope[2]->count(), 6);
    // Entry 4 is John, which is why the references of the results must begin with 约.
    EXPECT_EQ(scope[2]->itemText(4), QStringLiteral("约翰福音"));
    emit scope[2]->activated(4);

    text->setFocus();
    // The text is set on QuickSearch and must appear in the line edit; the Return key pressed
    // there then starts the search.
    core.quickSearch().setText(QStringLiteral("爱")); // as typed (the line follows)
    EXPECT_EQ(text->text(), QStringLiteral("爱"));
    QTest::keyClick(text, Qt::Key_Return);
    auto *find = window.findChild<FindWindow *>();
    ASSERT_TRUE(find);
    QAbstractItemModel *results = find->grid()->model();
    ASSERT_GT(results->rowCount(), 0);
    for (int row = 0; row < results->rowCount(); ++row)
        EXPECT_TRUE(results->index(row, 1).data().toString().startsWith(QStringLiteral("约"))) << row;
    find->close();
}

// The window with a real result at a start-up size and at projector size: the count, the
// rows' texts, the odd-row colour and the collected verses are on the picture's widgets;
// set SORVEL_GRAB_DIR to keep the pictures.
TEST(FindWindow, RendersAResult)
{
    WindowFixture f;
    FindWindow *window = f.openWith(QStringLiteral("爱 神"));
    SearchSession &session = f.session();
    ASSERT_GT(session.hitCount(), 3);
    session.collect(0);
    // Hits 0 and 3 are collected, so the second list item must be hit 3 and not simply the second
    // hit.
    session.collect(3);
    QTableView *grid = window->grid();
    QAbstractItemModel *model = grid->model();
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Lbn"))->text(), QString::number(session.hitCount()));
    auto *collected = window->findChild<QListWidget *>();
    ASSERT_EQ(collected->count(), 2);
    EXPECT_EQ(collected->item(1)->text(), session.reference(session.hits()[3]));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model->index(row, 0).data().toInt(), row + 1);
        EXPECT_EQ(model->index(row, 1).data().toString(), session.reference(session.hits()[row]));
        const QString text = model->index(row, 2).data().toString();
        EXPECT_TRUE(text.contains(QStringLiteral("爱")) && text.contains(QStringLiteral("神"))) << row;
    }
    for (const QSize size : { QSize(760, 480), QSize(1920, 1080) }) {
        window->resize(size);
        QApplication::processEvents();
        const QImage image = window->grab().toImage();
        // grab paints in device pixels, so on a scaled display the image is larger than the window
        // by the pixel ratio.
        EXPECT_EQ(image.size(), size * window->devicePixelRatio());
        // The second row's reference cell is shown, in the odd-row colour beside its text.
        const QRect cell = grid->visualRect(model->index(1, 1));
        // A cell scrolled or cut out of view would make the pixel read below belong to something
        // else.
        ASSERT_TRUE(grid->viewport()->rect().contains(cell));
        // Two pixels inside the right edge the point lies beside the text, on the background. The
        // cell is in viewport coordinates and the picture covers the whole window, hence the
        // mapping, and the ratio is applied after it.
        const QPoint beside = grid->viewport()->mapTo(window, QPoint(cell.right() - 2, cell.center().y()));
        EXPECT_EQ(image.pixelColor(beside * window->devicePixelRatio()), SearchResultModel::oddRowColor);
        const QString folder = qEnvironmentVariable("SORVEL_GRAB_DIR");
        if (!folder.isEmpty())
            image.save(QStringLiteral("%1/find-%2.png").arg(folder).arg(size.width()));
    }
}
