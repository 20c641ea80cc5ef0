#include "ReadingFixture.h"
#include "support/WaitFor.h"

#include "app/AppCore.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "audio/AudioPanel.h"
#include "audio/ContinuousReading.h"
#include "audio/ReadingEntry.h"
#include "audio/TransportCommands.h"
#include "data/BookCatalogue.h"
#include "data/Script.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/ManualClock.h"
#include "platform/QtMediaPlayer.h"
#include "platform/SqliteDatabase.h"
#include "platform/ThreadedMediaPlayer.h"
#include "platform/WidgetGeometry.h"
#include "selection/ChoiceViews.h"
#include "selection/GroupCommands.h"
#include "selection/LetterInput.h"
#include "selection/VerseGroupPanel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr int psalmsCategory = 2;
constexpr int psalmsPos = 1;
const ReadingPlace genesis1 { 0, 0, 0 };
const ReadingPlace genesis2 { 0, 0, 1 };
const ReadingPlace psalm23 { psalmsCategory, psalmsPos, 22 };
const ReadingPlace psalm117 { psalmsCategory, psalmsPos, 116 };
const ReadingPlace revelation22 { 7, 8, 21 };

// Set SORVEL_GRAB_DIR to keep pictures of the window.
void grabWindow(QWidget &window, const QString &name)
{
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("SORVEL_GRAB_DIR");
    if (!folder.isEmpty())
        window.grab().toImage().save(QStringLiteral("%1/%2.png").arg(folder, name));
}

// The whole program's core on a voiced program folder holding the recordings of
// Psalms 23 and 117; reopening starts the program again on the same file.
class ContinuousFixture {
public:
    explicit ContinuousFixture(Clock &clock = Clock::system())
        : m_clock(clock)
        , m_folder(false)
    {
        ReadingFixture::prepareFolder(m_folder);
        open();
    }

    void reopen()
    {
        m_core.reset();
        m_services.reset();
        open();
    }

    AppCore &core() { return *m_core; }
    ContinuousReading &reading() { return m_core->reading(); }
    VerseGroups &groups() { return m_core->groups(); }
    VerseReader &reader() { return m_core->passage().reader(); }
    const BookCatalogue &catalogue() { return m_services->catalogue(); }

    void choose(int g, ReadingPlace place) { groups().select(g, { place.category, place.bookPos, place.chapter }); }
    ReadingPlace placeOf(int g)
    {
        const VerseGroups::Group &grp = std::as_const(groups()).group(g);
        return { grp.Cbgp.index(), grp.Cbbook.index(), grp.Cbz.index() };
    }
    bool wholeChapter(int g)
    {
        const VerseGroups::Group &grp = std::as_const(groups()).group(g);
        return grp.Cbj.index() == 0 && grp.Cbjend.index() == grp.Cbjend.count() - 1 && grp.Cbjend.count() > 0;
    }
    // Gives a chapter a recording: its first verse names the recording of Psalm 117.
    void giveRecording(ReadingPlace place)
    {
        const int book = BookCatalogue::bookOf(place.category, place.bookPos);
        const int row = catalogue().chapterBase(book, place.chapter) - 1;
        const int psalm117Row = catalogue().chapterBase(BookCatalogue::bookOf(psalmsCategory, psalmsPos), 116) - 1;
        SqliteDatabase &db = m_services->store().database();
        for (const char *table : { "bible", "biblef" }) {
            auto update = db.prepare(
                QStringLiteral("UPDATE %1 SET soundname = (SELECT soundname FROM %1 WHERE rowid = ?1) WHERE rowid = ?2")
                    .arg(QLatin1String(table)));
            update.bind(1, psalm117Row + 1).bind(2, row + 1);
            update.step();
        }
    }
    // The stored rows of bibleread: readstr of each row in use.
    QStringList storedPlaces()
    {
        QStringList places;
        auto query = m_services->store().database().prepare(
            QStringLiteral("SELECT readstr, renabled FROM bibleread ORDER BY rowid"));
        while (query.step()) {
            if (query.columnInt(1) != 0)
                places << query.columnText(0);
        }
        return places;
    }

private:
    void open()
    {
        m_services = std::make_unique<AppServices>(m_folder.path(), false);
        m_core = std::make_unique<AppCore>(
            *m_services, [] { return std::make_unique<ThreadedMediaPlayer>([] { return new QtMediaPlayer(); }); },
            m_clock);
        m_core->restore(fontcatalog::chineseFamilies());
        m_core->passage().setDisplaySize(6400, 4800, 6400, 4800);
    }

    Clock &m_clock;
    TempProgramFolder m_folder;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<AppCore> m_core;
};

// Cmdread while reading arms the stop command, which fires 1 ms later.
void stopReading(ContinuousFixture &f, ManualClock &clock)
{
    f.reading().Cmdread->trigger();
    clock.advance(1);
}

} // namespace

TEST(ReadingEntry, NextChapterRunsOnThroughBooksCategoriesAndRoundTheBible)
{
    ContinuousFixture f;
    const struct {
        ReadingPlace from, to;
    } cases[] = {
        { genesis1, genesis2 },
        { { 0, 0, 49 }, { 0, 1, 0 } }, // Genesis 50 -> Exodus 1
        { { 0, 4, 33 }, { 1, 0, 0 } }, // Deuteronomy 34 -> Joshua 1 (next category)
        { psalm23, { psalmsCategory, psalmsPos, 23 } },
        { revelation22, genesis1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(stepChapter(f.catalogue(), c.from, 1), c.to) << c.from.category << "/" << c.from.bookPos;
    EXPECT_FALSE(isValidPlace(f.catalogue(), { 0, 0, 50 }));
    EXPECT_FALSE(isValidPlace(f.catalogue(), { 8, 0, 0 }));
    EXPECT_TRUE(isValidPlace(f.catalogue(), revelation22));
}

TEST(ReadingEntry, RecordsBookChapterUnitDateAndTime)
{
    ContinuousFixture f;
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 5));
    const ReadingEntry psalm = ReadingEntry::record(f.catalogue(), psalm23, when, f.core().services().script());
    EXPECT_EQ(psalm.readStr, QStringLiteral("诗篇23篇"));
    EXPECT_EQ(psalm.readDate, QStringLiteral("3月14日"));
    EXPECT_EQ(psalm.readTime, QStringLiteral("9点5分："));
    EXPECT_EQ(psalm.caption(), QStringLiteral("3月14日9点5分：诗篇23篇"));
    const ReadingEntry genesis = ReadingEntry::record(f.catalogue(), genesis1, when, f.core().services().script());
    EXPECT_EQ(genesis.readStr, QStringLiteral("创世记1章"));
}

// A chapter without a recording is skipped at once: the loop finds the next recorded
// chapter and only that one is chosen, across the end of the Bible if need be.
TEST(ContinuousReading, ChaptersWithoutARecordingAreSkippedInOneStep)
{
    const struct {
        const char *name;
        ReadingPlace start;
        bool genesisRecorded;
        ReadingPlace reads;
        int chapterChoices; // chapters chosen in the group after the start
    } cases[] = {
        { "Genesis 2 to Psalm 23", genesis2, false, psalm23, 1 },
        { "Revelation 22 round to Genesis 1", revelation22, true, genesis1, 1 },
        { "Psalm 23 has its own", psalm23, false, psalm23, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        ContinuousFixture f(clock);
        if (c.genesisRecorded)
            f.giveRecording(genesis1);
        f.core().autoPlay().setValue(0); // reading plays whether or not AutoPlay is checked
        f.choose(0, c.start);
        int chapterChoices = 0; // the start itself only chooses the verses
        QObject::connect(&std::as_const(f.groups()).group(0).Cbz, &ChoiceList::chosen, [&] { ++chapterChoices; });
        f.reading().start(0);
        EXPECT_FALSE(f.reading().readingOff());
        EXPECT_EQ(f.placeOf(0), c.reads);
        EXPECT_TRUE(f.wholeChapter(0));
        EXPECT_EQ(chapterChoices, c.chapterChoices);
        EXPECT_EQ(f.groups().curGroup(), 0);
        EXPECT_TRUE(std::as_const(f.groups()).group(0).Checkzj.isChecked());
        EXPECT_TRUE(f.reader().t2Running()) << "the recording starts 2 s later";
        // The chapter chosen from the menu entered the history; the skipped-to one did not.
        ASSERT_EQ(f.core().history().historyCount(), 1);
        stopReading(f, clock);
        EXPECT_TRUE(f.reading().readingOff());
    }
}

// The end of a chapter's recording (played for real) moves the reading group on to the
// next recorded chapter, here from Psalm 117 round the end of the Bible to Psalm 23,
// which starts playing in its turn.
TEST(ContinuousReading, TheEndOfARecordingStartsTheNextRecordedChapter)
{
    ContinuousFixture f;
    MainWindow window(f.core());
    window.show();
    f.choose(1, psalm117);
    f.reading().start(1);
    EXPECT_EQ(f.groups().curGroup(), 1);
    VerseReader &reader = f.reader();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    grabWindow(window, QStringLiteral("reading-psalm117"));
    EXPECT_EQ(reader.playGroup(), 1);
    ASSERT_TRUE(waitFor([&] { return reader.player()->duration() > 0; }));
    int chapterChoices = 0;
    QObject::connect(&std::as_const(f.groups()).group(1).Cbz, &ChoiceList::chosen, [&] { ++chapterChoices; });
    reader.player()->setPosition(reader.player()->duration() - 0.3);

    ASSERT_TRUE(waitFor([&] { return f.placeOf(1) == psalm23; }));
    EXPECT_EQ(chapterChoices, 1);
    EXPECT_TRUE(f.wholeChapter(1));
    EXPECT_FALSE(f.reading().readingOff());
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    EXPECT_EQ(reader.playGroup(), 1);
    ASSERT_TRUE(waitFor([&] { return f.core().passage().follower().lrcNext() >= 2; }));
    grabWindow(window, QStringLiteral("reading-psalm23"));

    f.reading().Cmdread->trigger();
    ASSERT_TRUE(waitFor([&] { return f.reading().readingOff(); }));
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
    EXPECT_EQ(f.placeOf(1), psalm23) << "a stop does not advance";
    EXPECT_EQ(f.reading().readCount(), 0) << "read for less than a minute";
}

// Only a reading of a minute or more remembers its place.
TEST(ContinuousReading, AStopAfterAMinuteRecordsThePlace)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    f.choose(0, psalm23);
    f.reading().start(0);
    clock.advance(30000);
    stopReading(f, clock);
    EXPECT_TRUE(f.reading().readingOff());
    EXPECT_EQ(f.reading().readCount(), 0);
    EXPECT_TRUE(f.storedPlaces().isEmpty());

    f.reading().start(0);
    clock.advance(59999);
    EXPECT_TRUE(f.reading().readSaveRunning());
    clock.advance(1);
    EXPECT_FALSE(f.reading().readSaveRunning());
    stopReading(f, clock);
    ASSERT_EQ(f.reading().readCount(), 1);
    EXPECT_EQ(f.reading().entries()[0].place, psalm23);
    EXPECT_EQ(f.reading().entries()[0].readStr, QStringLiteral("诗篇23篇"));
    EXPECT_EQ(f.storedPlaces(), QStringList { QStringLiteral("诗篇23篇") });
    EXPECT_EQ(f.reading().Cmdread->text(), QStringLiteral("朗读圣经"));
}

// Seven stops keep the six newest places, oldest first, in memory, in the file and in
// the menu; a restart reads them back; a stored place starts in the first group.
TEST(ContinuousReading, TheSeventhPlacePushesOutTheOldestAndARestartRestoresThem)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    for (int chapter = 0; chapter < 7; ++chapter)
        f.giveRecording({ 0, 0, chapter });
    for (int chapter = 0; chapter < 7; ++chapter) {
        f.choose(0, { 0, 0, chapter });
        f.reading().start(0);
        clock.advance(ContinuousReading::minimumReadingMs);
        stopReading(f, clock);
    }
    const QStringList newest = { "创世记2章", "创世记3章", "创世记4章", "创世记5章", "创世记6章", "创世记7章" };
    EXPECT_EQ(f.storedPlaces(), newest);

    f.reopen();
    ContinuousReading &reading = f.reading();
    ASSERT_EQ(reading.readCount(), 6);
    f.choose(1, psalm23);
    reading.prepareMenu();
    EXPECT_EQ(reading.ReadJ[0]->text(), QStringLiteral("从第1处经文：    章 开始"));
    EXPECT_FALSE(reading.ReadJ[0]->isEnabled());
    EXPECT_EQ(reading.ReadJ[1]->text(), QStringLiteral("从第2处经文：诗篇23篇 开始"));
    EXPECT_TRUE(reading.ReadJ[1]->isEnabled());
    for (int n = 4; n < 10; ++n) {
        EXPECT_TRUE(reading.ReadJ[n]->isVisible());
        EXPECT_TRUE(reading.ReadJ[n]->text().endsWith(newest[n - 4])) << reading.ReadJ[n]->text().toStdString();
        EXPECT_EQ(reading.ReadJ[n]->text(), reading.entries()[n - 4].caption());
    }

    // The oldest stored place, from the menu: it goes to the first group although the
    // second one is current.
    f.groups().MakeCurrent(1);
    reading.ReadJ[4]->trigger();
    EXPECT_FALSE(reading.readingOff());
    EXPECT_EQ(f.placeOf(0), ReadingPlace({ 0, 0, 1 }));
    EXPECT_TRUE(f.wholeChapter(0));
    EXPECT_EQ(f.groups().curGroup(), 0);
    EXPECT_FALSE(std::as_const(f.groups()).group(1).Checkzj.isChecked());
    stopReading(f, clock);
}

// While reading runs the selectors are locked and history steps and the letter input are
// refused; the digits choose the pen width. A stop gives everything back.
TEST(ContinuousReading, LocksSelectorsAndRefusesHistoryAndLetterInput)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    MainWindow window(f.core());
    window.resize(sizeTwips(MainWindow::startWidth, MainWindow::startHeight));
    window.show();
    f.groups().select(0, { psalmsCategory, psalmsPos, 116, 0, 1 }); // Psalm 117
    f.choose(0, psalm23);
    PassageHistory &history = f.core().history();

    auto press = [&](int key, Qt::KeyboardModifiers modifiers, const QString &text) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    };
    auto selectorsEnabled = [&] {
        int enabled = 0;
        VerseGroupPanel *panel = window.verseGroupPanel();
        for (int g = 0; g < 4; ++g) {
            const VerseGroupPanel::Row &row = panel->row(g);
            for (QWidget *w :
                std::initializer_list<QWidget *> { row.Checkzj, row.Cbgp, row.Cbbook, row.Cbz, row.Cbj, row.Cbjend })
                enabled += w->isEnabled();
        }
        for (int level = 0; level < 5; ++level)
            enabled += panel->listBox(level)->isEnabled();
        return enabled;
    };
    ASSERT_EQ(selectorsEnabled(), 4 * 6 + 5);

    QPushButton *button = window.audioPanel()->readButton();
    EXPECT_EQ(button->text(), QStringLiteral("朗读圣经"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("连续朗读圣经"));
    f.reading().prepareMenu();
    f.reading().ReadJ[0]->trigger();
    ASSERT_FALSE(f.reading().readingOff());
    EXPECT_EQ(button->text(), QStringLiteral("停止朗读"));
    EXPECT_EQ(selectorsEnabled(), 0);
    ASSERT_EQ(history.historyCount(), 2);
    const int position = history.historyPos();

    press(Qt::Key_Left, Qt::ControlModifier, QString());
    EXPECT_EQ(history.historyPos(), position);
    EXPECT_FALSE(history.stepBack());
    EXPECT_FALSE(history.pick(0));
    EXPECT_EQ(f.placeOf(0), psalm23);
    press(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_FALSE(f.core().letterInput().isOpen());
    press(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    EXPECT_EQ(f.core().canvas().penWidth(), 3);

    clock.advance(2000); // the delayed start opens the recording
    for (const QSize size : { sizeTwips(MainWindow::startWidth, MainWindow::startHeight), QSize(1920, 1080) }) {
        window.resize(size);
        grabWindow(window, QStringLiteral("reading-%1").arg(size.width()));
    }

    button->click(); // 停止朗读
    clock.advance(1);
    EXPECT_TRUE(f.reading().readingOff());
    EXPECT_EQ(button->text(), QStringLiteral("朗读圣经"));
    EXPECT_EQ(selectorsEnabled(), 4 * 6 + 5);
    press(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_TRUE(f.core().letterInput().isOpen());
    f.core().letterInput().close();
    EXPECT_TRUE(history.stepBack());
}

// The lock is the groups' own: while reading runs the last-verse keys and Ctrl+0 leave
// the reading group as it is, although no widget is involved.
TEST(ContinuousReading, KeysCannotChangeTheGroupsWhileReading)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    f.choose(0, psalm23);
    f.reading().start(0);
    ASSERT_FALSE(f.reading().readingOff());
    ASSERT_TRUE(f.wholeChapter(0));
    const int lastIndex = std::as_const(f.groups()).group(0).Cbjend.index();
    ASSERT_GT(lastIndex, 0);
    KeyBindings &keys = f.core().keys();

    keys.keyPress({ 0, 0, QStringLiteral("<") });
    EXPECT_EQ(std::as_const(f.groups()).group(0).Cbjend.index(), lastIndex) << "< shortened the chapter being read";
    keys.keyPress({ 0, 0, QStringLiteral(">") });
    EXPECT_TRUE(f.wholeChapter(0));
    keys.keyDown({ vk::digit(0), vk::Ctrl, {} });
    EXPECT_TRUE(std::as_const(f.groups()).group(0).Checkzj.isChecked()) << "Ctrl+0 hid the chapter being read";
    EXPECT_EQ(f.placeOf(0), psalm23);
    EXPECT_EQ(f.core().history().historyCount(), 1);

    stopReading(f, clock);
    keys.keyPress({ 0, 0, QStringLiteral("<") });
    EXPECT_EQ(std::as_const(f.groups()).group(0).Cbjend.index(), lastIndex - 1) << "unlocked again";
    keys.keyDown({ vk::digit(0), vk::Ctrl, {} });
    EXPECT_FALSE(std::as_const(f.groups()).group(0).Checkzj.isChecked());
}

// The silent edition offers no reading.
TEST(ContinuousReading, SilentEditionDisablesTheCommand)
{
    TempProgramFolder folder(true);
    AppServices services(folder.path(), true);
    AppCore core(services);
    EXPECT_FALSE(core.reading().Cmdread->isEnabled());
    core.reading().start(0);
    EXPECT_TRUE(core.reading().readingOff());
}

// Commands that close the player while a chapter is read (play again, a title's
// double-click, another group made current) neither stop the reading nor move it to
// another chapter: only a recording that plays to its end does.
TEST(ContinuousReading, OperatorCommandsThatStopThePlayerDoNotAdvance)
{
    ContinuousFixture f;
    const std::vector<std::pair<const char *, std::function<void()>>> commands = {
        { "Ctrl+Enter", [&] { f.core().transport().playCurrent->trigger(); } },
        { "title double-click", [&] { f.core().passage().titleDoubleClicked(0); } },
        { "Ctrl+2", [&] { f.core().groupCommands().makeCurrent[1]->trigger(); } },
    };
    f.choose(0, psalm23);
    f.reading().start(0);
    VerseReader &reader = f.reader();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    for (const auto &[name, command] : commands) {
        QSignalSpy ended(&reader, &VerseReader::recordingEnded);
        command();
        QTest::qWait(800);
        EXPECT_TRUE(ended.isEmpty()) << name;
        EXPECT_EQ(reader.playState(), MediaPlayer::Playing) << name << ": the chapter is still read";
        EXPECT_EQ(f.placeOf(0), psalm23) << name;
        EXPECT_FALSE(f.reading().readingOff()) << name;
    }
    f.reading().Cmdread->trigger();
    ASSERT_TRUE(waitFor([&] { return f.reading().readingOff(); }));
}

// Each stored place is read on its own: a row with text in a number field or a damaged
// mark is left out, the good rows after it are still offered, and the next stored place
// writes over the damaged row.
TEST(ContinuousReading, DamagedStoredPlacesAreLeftOutAndTheOthersOffered)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    f.choose(0, psalm23);
    f.reading().start(0);
    clock.advance(ContinuousReading::minimumReadingMs);
    stopReading(f, clock);
    ASSERT_EQ(f.reading().readCount(), 1);
    {
        SqliteDatabase db(f.core().services().folders().databaseFile(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE bibleread SET readgp = 2, readbook = 1, readz = 22, readstr = '诗篇23篇', "
                               "readtime = '9点5分：', readdate = '3月14日', renabled = -1"));
        db.exec(QStringLiteral("UPDATE bibleread SET readz = 'x' WHERE rowid = (SELECT rowid FROM bibleread "
                               "ORDER BY rowid LIMIT 1 OFFSET 1)"));
        db.exec(QStringLiteral("UPDATE bibleread SET renabled = 'damaged' WHERE rowid = (SELECT rowid FROM "
                               "bibleread ORDER BY rowid LIMIT 1 OFFSET 2)"));
        db.exec(QStringLiteral("UPDATE bibleread SET readz = 0, readstr = '诗篇1篇' WHERE rowid = (SELECT rowid "
                               "FROM bibleread ORDER BY rowid LIMIT 1 OFFSET 3)"));
        db.exec(QStringLiteral("UPDATE bibleread SET renabled = 0 WHERE rowid = (SELECT rowid FROM bibleread "
                               "ORDER BY rowid LIMIT 1 OFFSET 4)"));
    }
    f.reopen();
    ContinuousReading &reading = f.reading();
    ASSERT_EQ(reading.readCount(), 2);
    EXPECT_EQ(reading.entries()[0].place, psalm23);
    EXPECT_EQ(reading.entries()[1].place, ReadingPlace({ psalmsCategory, psalmsPos, 0 }));
    reading.prepareMenu();
    EXPECT_TRUE(reading.ReadJ[5]->isVisible());
    EXPECT_FALSE(reading.ReadJ[6]->isVisible());

    f.giveRecording({ 0, 0, 0 });
    f.choose(0, genesis1);
    reading.start(0);
    clock.advance(ContinuousReading::minimumReadingMs);
    stopReading(f, clock);
    EXPECT_EQ(f.storedPlaces().mid(0, 3), QStringList({ "诗篇23篇", "诗篇1篇", "创世记1章" }));
}

// A stop whose place cannot be stored stops first and reports afterwards: while the
// message is up nothing plays any more.
TEST(ContinuousReading, AStopWithTheStoreLockedReportsAfterTheStop)
{
    ManualClock clock;
    ContinuousFixture f(clock);
    f.choose(0, psalm23);
    f.reading().start(0);
    clock.advance(ContinuousReading::minimumReadingMs + 2500);
    VerseReader &reader = f.reader();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    SqliteDatabase other(f.core().services().folders().databaseFile(), SqliteDatabase::OpenMode::ReadWrite);
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    std::optional<MediaPlayer::PlayState> stateAtReport;
    bool readingOffAtReport = false;
    QObject::connect(&f.reading(), &ContinuousReading::errorReported, [&] {
        stateAtReport = reader.playState();
        readingOffAtReport = f.reading().readingOff();
    });
    stopReading(f, clock);
    ASSERT_TRUE(waitFor([&] { return stateAtReport.has_value(); }));
    EXPECT_EQ(*stateAtReport, MediaPlayer::Stopped);
    EXPECT_TRUE(readingOffAtReport);
    EXPECT_FALSE(reader.t1Running());
    other.exec(QStringLiteral("ROLLBACK"));
}

// Only a player that cannot be started at all turns reading off for the run, with a
// message that says what is missing here.
TEST(ContinuousReading, APlayerThatCannotStartTurnsReadingOffForTheRun)
{
    TempProgramFolder folder(false); // no player module in it
    ReadingFixture::prepareFolder(folder);
    AppServices services(folder.path(), false);
    AppCore core(services);
    core.restore(fontcatalog::chineseFamilies());
    QSignalSpy errors(&core, &AppCore::errorReported);
    core.groups().select(0, { psalmsCategory, psalmsPos, 22, 0, 2 });
    core.transport().playCurrent->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0][1].toString().contains(QStringLiteral("语音播放组件")))
        << errors[0][1].toString().toStdString();
    EXPECT_TRUE(errors[0][1].toString().contains(QStringLiteral("sorvelmedia")));
    EXPECT_FALSE(core.reading().Cmdread->isEnabled());
}
