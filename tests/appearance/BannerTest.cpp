#include "appearance/Banner.h"
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "appearance/BannerControls.h"
#include "appearance/BannerDialog.h"
#include "display/MirrorWindow.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QVariant storedValue(const QString &database, const char *field)
{
    SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadOnly);
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM save").arg(SqliteDatabase::quoted(QLatin1String(field))));
    return query.step() ? query.columnValue(0) : QVariant();
}

// A running program's core on a copy of the database, started again on demand.
struct Program {
    TempProgramFolder folder;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;

    // `restore`: start up without a window (a main window restores by itself).
    explicit Program(const QString &storedBefore = {}, bool restore = true)
    {
        if (!storedBefore.isEmpty()) {
            SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
            db.exec(storedBefore);
        }
        start(restore);
    }
    void start(bool restore = true)
    {
        core.reset();
        services.reset();
        services = std::make_unique<AppServices>(folder.path());
        core = std::make_unique<AppCore>(*services);
        if (!restore)
            return;
        core->restore(fontcatalog::chineseFamilies());
        core->passage().setDisplaySize(6400, 4800, 6400, 4800);
    }
    Banner &banner() { return core->banner(); }
    const TextArea &area() { return core->passage().textArea(); }
    const BannerLayer &layer() { return core->passage().labels().banner(); }
};

// How many layouts the label model reports.
struct LayoutCounter {
    int count = 0;
    explicit LayoutCounter(LabelModel &model)
    {
        QObject::connect(&model, &LabelModel::changed,
            [this](const LabelChange &change) { count += change.kind == LabelChange::Kind::Layout; });
    }
};

} // namespace

// On, the text area gives up 1.5 banner heights at the bottom and, with the automatic
// size, the passage is laid out again above the band; off, the room comes back. With a
// fixed size only the margin changes. Ctrl+T and the box are the same command.
TEST(Banner, SwitchingMovesTheBottomMarginAndRelaysOutAtTheAutomaticSize)
{
    Program program(QStringLiteral("UPDATE save SET btrue = 0, down = 5"));
    AppCore &core = *program.core;
    core.groups().choose(0, 2, 1, 22, 0, 5); // Psalm 23:1-6
    LabelModel &labels = core.passage().labels();
    const double plainBottom = program.area().bottomMargin;
    EXPECT_DOUBLE_EQ(plainBottom, 4800 * 0.05);

    const struct {
        const char *what;
        int sizeIndex;
        bool relaid;
    } cases[] = { { "automatic size", 0, true }, { "fixed size", 9, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        core.fonts().Cbwfsize.choose(c.sizeIndex);
        LayoutCounter layouts(labels);
        const double lastLineTop = labels.lines[labels.lineCount].top;

        core.keys().keyDown({ vk::letter('T'), vk::Ctrl, {} });
        ASSERT_TRUE(core.banner().shown());
        const double h = program.layer().text.height;
        ASSERT_GT(h, 0);
        EXPECT_DOUBLE_EQ(program.area().bottomMargin, plainBottom + 1.5 * h);
        EXPECT_EQ(layouts.count, c.relaid ? 1 : 0);
        if (c.relaid) {
            for (int n = 1; n <= labels.lineCount; ++n)
                EXPECT_LE(labels.lines[n].bottom(), program.layer().band.top() + 1) << n;
        } else {
            EXPECT_EQ(labels.lines[labels.lineCount].top, lastLineTop);
        }

        core.banner().Ckbtrue->trigger();
        EXPECT_FALSE(core.banner().shown());
        EXPECT_DOUBLE_EQ(program.area().bottomMargin, plainBottom);
        EXPECT_EQ(layouts.count, c.relaid ? 2 : 0);
        EXPECT_EQ(storedValue(program.folder.database(), "btrue").toInt(), 0);
    }
}

// Everything the dialog sets is stored in one go and comes back after a restart, laid out
// before the first passage.
TEST(Banner, DialogChoicesSurviveARestart)
{
    Program program(QStringLiteral("UPDATE save SET btrue = 0"));
    ASSERT_GE(program.banner().fonts().size(), 2);
    program.banner().apply({ 1, 3, Qt::yellow, Qt::darkGreen, QStringLiteral("主日讲道：因信称义") });
    program.banner().Ckbtrue->trigger();
    EXPECT_EQ(storedValue(program.folder.database(), "btext").toString(), QStringLiteral("主日讲道：因信称义"));

    program.start();
    Banner &banner = program.banner();
    EXPECT_TRUE(banner.shown());
    EXPECT_TRUE(banner.Ckbtrue->isChecked());
    EXPECT_EQ(banner.fontIndex(), 1);
    EXPECT_EQ(banner.sizeIndex(), 3);
    const BannerLayer &layer = program.layer();
    EXPECT_TRUE(layer.shown);
    EXPECT_EQ(layer.text.caption, QStringLiteral("主日讲道：因信称义"));
    EXPECT_EQ(layer.text.fontFamily, banner.fonts()[1]);
    EXPECT_DOUBLE_EQ(layer.text.pointSize, 12);
    EXPECT_EQ(layer.text.color, QColor(Qt::yellow));
    EXPECT_EQ(layer.bandColor, QColor(Qt::darkGreen));
    EXPECT_GT(program.area().bottomMargin, 1.5 * layer.text.height - 1);
}

// A damaged record: a text too long and holding control characters shows its last 30
// printable characters and stays stored as it was; a font index beyond the list shows
// the first font.
TEST(Banner, DamagedStoredValuesShowWhatFits)
{
    const QString tail = QStringLiteral("一二三四五六七八九十") + QString(20, QChar(0x56FD));
    const QString stored = QStringLiteral("甲乙\n丙丁戊") + tail;
    Program program(QStringLiteral("UPDATE save SET btrue = 1, bname = 999, btext = '%1'").arg(stored));
    EXPECT_EQ(program.layer().text.caption, tail);
    EXPECT_EQ(program.banner().fontIndex(), 0);
    EXPECT_EQ(program.layer().text.fontFamily, program.banner().fonts().value(0));
    EXPECT_EQ(storedValue(program.folder.database(), "btext").toString(), stored);
    EXPECT_EQ(storedValue(program.folder.database(), "bname").toInt(), 999);
}

// Dts: the colour buttons open the chooser at their colour (cancel keeps it); the text box
// keeps the last 30 characters of what is typed or pasted; "确定" stores, "取消" does not.
TEST(Banner, DialogEditsAndStores)
{
    Program program(QStringLiteral("UPDATE save SET btrue = 1, bbkcolor = 128, btext = '欢迎'"));
    QSignalSpy changed(&program.banner(), &Banner::changed);
    auto dialog = std::make_unique<BannerDialog>(program.banner(), program.services->script(), nullptr);
    std::vector<QColor> asked;
    QColor answer;
    dialog->setColourChooser([&](const QColor &start, QWidget *) {
        asked.push_back(start);
        return answer;
    });
    dialog->bandColourButton()->click(); // cancelled
    answer = Qt::yellow;
    dialog->textColourButton()->click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], QColor(128, 0, 0));
    EXPECT_EQ(dialog->bandColour(), QColor(128, 0, 0));
    EXPECT_EQ(dialog->textColour(), QColor(Qt::yellow));

    QPlainTextEdit *text = dialog->textBox();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("欢迎"));
    const QString thirty = QStringLiteral("一二三四五六七八九十") + QString(20, QChar(0x56FD));
    text->clear();
    text->insertPlainText(QStringLiteral("甲乙丙丁戊") + thirty); // pasted
    EXPECT_EQ(text->toPlainText(), thirty);
    QInputMethodEvent typed; // typed at the end through an input method
    typed.setCommitString(QStringLiteral("主日"));
    QApplication::sendEvent(text, &typed);
    EXPECT_EQ(text->toPlainText(), thirty.mid(2) + QStringLiteral("主日"));

    dialog->sizeBox()->setCurrentIndex(15);
    dialog->okButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(changed.count(), 1);
    const QString db = program.folder.database();
    EXPECT_EQ(storedValue(db, "btext").toString(), thirty.mid(2) + QStringLiteral("主日"));
    EXPECT_EQ(storedValue(db, "bsize").toInt(), 15);
    EXPECT_EQ(storedValue(db, "bfcolor").toInt(), 0x00FFFF);
    EXPECT_EQ(storedValue(db, "bbkcolor").toInt(), 128);

    auto again = std::make_unique<BannerDialog>(program.banner(), program.services->script(), nullptr);
    EXPECT_EQ(again->sizeBox()->currentIndex(), 15);
    again->textBox()->setPlainText(QStringLiteral("不存"));
    again->reject();
    EXPECT_EQ(storedValue(db, "btext").toString(), thirty.mid(2) + QStringLiteral("主日"));
}

// The database held by another program: the box goes back, the banner and the margins
// stay, and one warning is shown for the dialog's five fields. Ctrl+T works while the
// letter input is open.
TEST(Banner, NotStoredMeansNotShown)
{
    Program program(QStringLiteral("UPDATE save SET btrue = 0"));
    AppCore &core = *program.core;
    QSignalSpy warnings(&core, &AppCore::warningReported);
    const double bottom = program.area().bottomMargin;
    SqliteDatabase other(program.folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));

    core.banner().Ckbtrue->trigger();
    EXPECT_FALSE(core.banner().shown());
    EXPECT_FALSE(core.banner().Ckbtrue->isChecked());
    EXPECT_FALSE(program.layer().shown);
    EXPECT_DOUBLE_EQ(program.area().bottomMargin, bottom);
    core.banner().apply({ 0, 9, Qt::red, Qt::white, QStringLiteral("不能保存") });
    EXPECT_NE(core.banner().style().text, QStringLiteral("不能保存"));
    EXPECT_EQ(warnings.count(), 2);

    other.exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(core.letterInput().tryOpen(U'Y'));
    EXPECT_TRUE(core.keys().keyDown({ vk::letter('T'), vk::Ctrl, {} }));
    EXPECT_TRUE(core.banner().shown());
    EXPECT_TRUE(core.letterInput().isOpen());
}

// The second screen paints the same banner: band pixels along its bottom edge, gone when
// the banner is switched off.
TEST(Banner, MirrorShowsTheBand)
{
    Program program(
        QStringLiteral("UPDATE save SET btrue = 1, bbkcolor = 65280, wbkcolor = 0, bkimagetrue = 0"), false);
    AppCore &core = *program.core;
    MainWindow window(core);
    window.show();
    core.groups().choose(0, 5, 3, 2, 15, 2); // John 3:16-18
    BannerControls *controls = window.findChild<BannerControls *>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->showBox()->isChecked());

    core.windowModeCommands().wdf9->trigger();
    MirrorWindow *mirror = window.windowModeView()->mirror();
    ASSERT_NE(mirror, nullptr);
    mirror->resize(800, 600);
    QApplication::processEvents();
    const QColor green(0, 255, 0);
    QImage image = mirror->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, image.height() - 2), green);
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), green);
    EXPECT_NE(image.pixelColor(1, 1), green);

    controls->showBox()->click();
    EXPECT_FALSE(core.banner().shown());
    image = mirror->grab().toImage();
    EXPECT_NE(image.pixelColor(1, image.height() - 2), green);
    core.windowModeCommands().wdf9->trigger();
}
