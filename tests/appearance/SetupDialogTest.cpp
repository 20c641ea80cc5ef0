/*
 * Drives the settings dialog through a real main window and core on a temporary program folder.
 * Stored values reach the widgets through Settings, and OK sends them back to the save table and
 * on to the passage layout. The scroll period reaches the follower as soon as its bar moves, the
 * margins wait for OK, and a language change also waits for a Yes. Results are often read through
 * a second connection, which shows what is in the file and not just in memory. Message boxes are
 * recorded and answered by messageboxes, so clearShown or setNextAnswer comes before the click
 * concerned.
 */
#include "appearance/SetupDialog.h"
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "appearance/SetupController.h"
#include "audio/VerseReader.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramRestart.h"
#include "platform/SqliteDatabase.h"
#include "platform/WidgetGeometry.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Margin = SettingsForm::Margin;

// Counts the requests in place of ending the program, so a test can go on after the language
// question is answered with Yes.
class RecordedRestart : public ProgramRestart {
public:
    void request() override { ++requests; }
    int requests = 0;
};

// Joins all columns of the first save row with '|' so that two states of the file can be compared
// at once. It opens its own connection and therefore sees only what has been committed; without a
// row the result is empty.
QByteArray saveRow(const QString &database)
{
    SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadOnly);
    auto query = db.prepare(QStringLiteral("SELECT * FROM save"));
    QByteArray row;
    if (query.step()) {
        for (int c = 0; c < query.columnCount(); ++c)
            row += query.columnValue(c).toString().toUtf8() + '|';
    }
    return row;
}

// The main window of a running program on a copy of the database, showing Psalm 23,
// with its settings dialog open.
struct OpenDialog {
    // Members are built in this order and destroyed in reverse: the services need the folder, the
    // core needs the services and the window needs the core.
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    MainWindow window { core };
    RecordedRestart restart;
    SetupDialog *dialog = nullptr;

    OpenDialog()
    {
        // Set before the dialog opens, so that no test can reach a real restart.
        core.setup().setRestart(&restart);
        window.show();
        // The numbers are zero-based places in the lists: 22 is chapter 23, 0 the first verse, and
        // 5 the number of verses that follow it.
        core.groups().select(0, { 2, 1, 22, 0, 5 });
        core.setup().cmdsetup->trigger();
        // The action returns while the dialog is still open, so the window can be asked for it
        // here.
        dialog = window.setupDialog();
    }
    Settings &settings() { return services.settings(); }
};

} // namespace

TEST(SetupDialog, OpensOnceWithTheStoredValues)
{
    OpenDialog p;
    ASSERT_NE(p.dialog, nullptr);
    EXPECT_TRUE(p.dialog->isVisible());
    EXPECT_EQ(p.dialog->windowTitle(), QStringLiteral("设置"));
    // A second trigger must keep the dialog that is already open, not replace it.
    p.core.setup().cmdsetup->trigger();
    EXPECT_EQ(p.window.setupDialog(), p.dialog);

    const Settings &s = p.settings();
    EXPECT_EQ(p.dialog->marginBar(Margin::Top)->value(), s.integer(Settings::up));
    EXPECT_EQ(p.dialog->marginBar(Margin::Right)->value(), s.integer(Settings::right));
    EXPECT_EQ(p.dialog->marginLabel(Margin::Left)->text(), QString::number(s.integer(Settings::left)) + "%");
    EXPECT_EQ(p.dialog->playtimeBar()->value(), s.integer(Settings::playtime));
    EXPECT_EQ(p.dialog->lrcOption()->isChecked(), s.flag(Settings::lrcgd));
    // The speed bar is usable only while scrolling does not follow lrcgd, so its state is the
    // opposite of the flag.
    EXPECT_EQ(p.dialog->playtimeBar()->isEnabled(), !s.flag(Settings::lrcgd));
    EXPECT_EQ(p.dialog->handLrcBox()->isChecked(), s.flag(Settings::handlrc));
    EXPECT_EQ(p.dialog->floatingBox()->isChecked(), s.flag(Settings::cshow));
    EXPECT_TRUE(p.dialog->simplifiedOption()->isChecked());
    const TextArea &area = p.core.passage().textArea();
    const QSizeF miniature = p.dialog->form().miniature();
    // Only the ratio can be compared, because the miniature is a scaled copy of the display.
    EXPECT_NEAR(miniature.width() / miniature.height(), area.displayWidth / area.displayHeight, 1e-9);
    EXPECT_EQ(p.dialog->miniature()->size(), sizeTwips(miniature.width(), miniature.height()));
}

TEST(SetupDialog, BarsMoveThePreviewAndTheSpeedBarFollowsTheScrollMode)
{
    OpenDialog p;
    SetupDialog &d = *p.dialog;
    d.marginBar(Margin::Left)->setValue(30);
    // 30 + 10 is over the limit of 33, so the form lowers left to 23, and the dialog has to carry
    // that back into the other bar, its label and the preview.
    d.marginBar(Margin::Right)->setValue(10);
    EXPECT_EQ(d.marginBar(Margin::Left)->value(), 23);
    EXPECT_EQ(d.marginLabel(Margin::Left)->text(), QStringLiteral("23%"));
    EXPECT_EQ(d.textRectangle()->geometry().left(), twips::toPixelsRounded(2800 * 0.23));

    d.timeOption()->click();
    EXPECT_TRUE(d.playtimeBar()->isEnabled());
    d.lrcOption()->click();
    EXPECT_FALSE(d.playtimeBar()->isEnabled());
    // Nothing is stored before "确定".
    EXPECT_NE(p.settings().integer(Settings::left), 23);
}

TEST(SetupDialog, PeriodBarSetsTheScrollTimerAtOnceAndCancelKeepsIt)
{
    OpenDialog p;
    const int stored = p.settings().integer(Settings::playtime);
    // The order matters: 2 comes last, so the checks after the loop expect its period of 7.
    for (const auto &[v, rate, interval] : { std::tuple { 40, "0.6次/秒", 1603 }, std::tuple { 2, "142.8次/秒", 7 } }) {
        p.dialog->playtimeBar()->setValue(v);
        EXPECT_EQ(p.dialog->rateLabel()->text(), QString::fromUtf8(rate));
        EXPECT_EQ(p.core.passage().follower().scrollPeriod(), interval);
    }
    p.dialog->cancelButton()->click();
    EXPECT_EQ(p.window.setupDialog(), nullptr);
    // Cancel leaves the stored playtime alone but does not put the running timer back.
    EXPECT_EQ(p.core.passage().follower().scrollPeriod(), 7);
    EXPECT_EQ(p.settings().integer(Settings::playtime), stored);
    // Laying the passage out again (a new margin from elsewhere) keeps the timer's period.
    p.settings().set(Settings::up, p.settings().integer(Settings::up) == 5 ? 6 : 5);
    EXPECT_EQ(p.core.passage().follower().scrollPeriod(), 7);
}

TEST(SetupDialog, OkStoresEveryFieldAndAppliesThem)
{
    OpenDialog p;
    SetupDialog &d = *p.dialog;
    d.marginBar(Margin::Top)->setValue(20);
    d.marginBar(Margin::Bottom)->setValue(20);
    d.marginBar(Margin::Left)->setValue(10);
    d.marginBar(Margin::Right)->setValue(5);
    d.timeOption()->click();
    d.playtimeBar()->setValue(12);
    d.handLrcBox()->click();
    // A click toggles whatever was stored, so the new state is read back and not assumed.
    const bool hand = d.handLrcBox()->isChecked();
    d.floatingBox()->click();
    const bool floating = d.floatingBox()->isChecked();
    d.okButton()->click();
    EXPECT_EQ(p.window.setupDialog(), nullptr);

    // Fresh services on the same folder read the values from the file, which proves they were
    // written and not merely held in memory.
    AppServices stored(p.folder.path());
    const Settings &s = stored.settings();
    EXPECT_EQ(s.integer(Settings::up), 20);
    EXPECT_EQ(s.integer(Settings::down), 20);
    EXPECT_EQ(s.integer(Settings::left), 10);
    EXPECT_EQ(s.integer(Settings::right), 5);
    EXPECT_EQ(s.integer(Settings::playtime), 12);
    EXPECT_FALSE(s.flag(Settings::lrcgd));
    EXPECT_EQ(s.flag(Settings::handlrc), hand);
    EXPECT_EQ(s.flag(Settings::cshow), floating);

    const TextArea &area = p.core.passage().textArea();
    EXPECT_DOUBLE_EQ(area.topMargin, area.displayHeight * 0.2);
    EXPECT_DOUBLE_EQ(area.leftMargin, area.displayWidth * 0.1);
    // Top and bottom take 0.2 each, which leaves 0.6 of the inner height for the text.
    EXPECT_EQ(area.textHeight, qRound(area.innerHeight * 0.6));
    EXPECT_FALSE(p.core.passage().follower().scrollByLrc());
    // The period for 12 is 12 * 12 + 3 = 147.
    EXPECT_EQ(p.core.passage().follower().scrollPeriod(), 147);
    // The passage was laid out inside the new margins.
    EXPECT_GE(p.core.passage().labels().titles()[0].top, area.topMargin);
}

TEST(SetupDialog, OkUntouchedRewritesTheSameValuesAndLaysOutAgain)
{
    OpenDialog p;
    const QByteArray before = saveRow(p.folder.database());
    bool laidOut = false;
    // Collected with |= because other kinds of change may follow the layout and must not reset the
    // flag.
    QObject::connect(&p.core.passage().labels(), &LabelModel::changed,
        [&laidOut](const LabelChange &change) { laidOut |= change.kind == LabelChange::Kind::Layout; });
    QSignalSpy applied(&p.core.setup(), &SetupController::applied);
    p.dialog->okButton()->click();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_TRUE(laidOut);
    // Storing untouched values must not alter any column, including those the dialog does not
    // show.
    EXPECT_EQ(saveRow(p.folder.database()), before);
    EXPECT_EQ(p.window.setupDialog(), nullptr);
}

TEST(SetupDialog, AStoreThatCannotBeWrittenLeavesEverythingAsItWas)
{
    OpenDialog p;
    SetupDialog &d = *p.dialog;
    const QByteArray before = saveRow(p.folder.database());
    // A copy, not a reference, so it keeps the layout from before the failed save.
    const TextArea area = p.core.passage().textArea();
    const int up = p.settings().integer(Settings::up);
    const int shownLines = p.core.passage().labels().lineCount();
    // Takes whichever of 15 and 16 differs from the stored value; otherwise the later check for an
    // unchanged setting would prove nothing.
    d.marginBar(Margin::Top)->setValue(up == 15 ? 16 : 15);
    d.marginBar(Margin::Left)->setValue(12);
    d.floatingBox()->click();

    SqliteDatabase other(p.folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    // The exclusive transaction of a second connection keeps the file locked, so the save behind
    // OK must fail.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    messageboxes::clearShown();
    d.okButton()->click();
    ASSERT_EQ(messageboxes::shown().size(), 1);
    EXPECT_TRUE(messageboxes::shown().first().startsWith(QStringLiteral("错误|")));
    EXPECT_EQ(p.window.setupDialog(), &d); // still open with the operator's choices
    EXPECT_EQ(d.marginBar(Margin::Left)->value(), 12);
    // Neither the settings in memory nor the layout may run ahead of the file when the save fails.
    EXPECT_EQ(p.settings().integer(Settings::up), up);
    EXPECT_EQ(p.core.passage().textArea().topMargin, area.topMargin);
    EXPECT_EQ(p.core.passage().textArea().leftMargin, area.leftMargin);
    EXPECT_EQ(p.core.passage().labels().lineCount(), shownLines);
    // The lock has to go before the file is read again and before OK is tried a second time.
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(saveRow(p.folder.database()), before);

    // Once the store is free again the same "确定" goes through.
    d.okButton()->click();
    EXPECT_EQ(p.settings().integer(Settings::left), 12);
}

TEST(SetupDialog, LanguageChangeAsksWithNoAsDefaultAndRestartsOnYes)
{
    OpenDialog p;
    SetupDialog &d = *p.dialog;
    // A margin is changed along with the language to show that the two are handled separately: the
    // margin is applied even when the answer is No.
    d.marginBar(Margin::Left)->setValue(7);
    d.traditionalOption()->click();

    // Nobody answers: the default, No, keeps the dialog and the language.
    messageboxes::clearShown();
    d.okButton()->click();
    ASSERT_EQ(messageboxes::shown().size(), 1);
    EXPECT_EQ(
        messageboxes::shown().first(), QStringLiteral("更改语言|您已经选择改变语言，程序必须重新开启！是否执行？"));
    EXPECT_EQ(p.window.setupDialog(), &d);
    EXPECT_FALSE(p.settings().flag(Settings::ft));
    EXPECT_EQ(p.settings().integer(Settings::left), 7); // the rest is already in effect
    EXPECT_EQ(p.restart.requests, 0);

    // Answers the next question with Yes; the dialog is still open, so the same button can be
    // pressed again.
    messageboxes::setNextAnswer(true);
    d.okButton()->click();
    EXPECT_TRUE(AppServices(p.folder.path()).settings().flag(Settings::ft));
    EXPECT_EQ(p.restart.requests, 1);
    EXPECT_EQ(p.window.setupDialog(), nullptr);
}

TEST(SetupDialog, LanguageQuestionStartsOnNo)
{
    auto box = messageboxes::makeBox(nullptr, QMessageBox::Question, QStringLiteral("更改语言"), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The box is only built, never run, so its default button can be checked without anyone
    // answering.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    // With no answer prepared, question() returns its default: No when asked for, otherwise Yes.
    EXPECT_FALSE(messageboxes::question(nullptr, QStringLiteral("t"), QStringLiteral("q"), messageboxes::Default::No));
    EXPECT_TRUE(messageboxes::question(nullptr, QStringLiteral("t"), QStringLiteral("q")));
}

TEST(SetupDialog, StoredValuesOutOfRangeAreCorrectedWhenRead)
{
    TempProgramFolder folder;
    {
        // The block closes this connection before the services open the same file.
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE save SET up = 50, down = -3, left = 30, right = 30, playtime = 99"));
    }
    {
        AppServices services(folder.path());
        AppCore core(services);
        // A playtime of 99 is brought down to 40, and 40 * 40 + 3 = 1603.
        EXPECT_EQ(core.passage().follower().scrollPeriod(), 1603);
        // Left keeps its 30, so right is cut to 33 - 30 = 3 percent, which is 192 of 6400.
        EXPECT_DOUBLE_EQ(core.passage().textArea().rightMargin, qRound(0.03 * 6400));
    }
    // Read after the core and services are gone: the corrected values must have been written back
    // to the file.
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadOnly);
    auto row = db.prepare(QStringLiteral("SELECT up, down, left, right, playtime FROM save"));
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.columnInt(0), 20);
    EXPECT_EQ(row.columnInt(1), 0);
    EXPECT_EQ(row.columnInt(2), 30);
    EXPECT_EQ(row.columnInt(3), 3);
    EXPECT_EQ(row.columnInt(4), 40);
}
