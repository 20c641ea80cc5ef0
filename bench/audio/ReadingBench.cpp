// The reading highlight's tracking tick and the continuous reading scroll, on a
// synthesised recording of Psalm 119 played by the real verse player (offscreen).
#include "VerseSource.h"
#include "VoiceGenerator.h"
#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "display/DisplayArea.h"
#include "platform/FontCatalog.h"
#include "platform/QtMediaPlayer.h"
#include "platform/SqliteDatabase.h"
#include "platform/ThreadedMediaPlayer.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Measures what reading aloud costs the user-interface thread while a real player is at work. The
// fixture behind reading() makes a recording, writes its timings into a copied database and builds
// a PassageController and a DisplayArea on top. It is built once and shared: the library runs
// trackingTick on it first, then main calls continuousScroll, which prints its result itself. Both
// take the difference of two readings of the calling thread's CPU clock, so time spent in other
// threads is left out.
double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// `ok` turns true only at the end of the constructor; until then `controller` and `display` may be
// null, so users must check it first. Members are destroyed in reverse order, which takes the
// display and controller away before the fonts, toggle, services and directory they were built on.
struct Reading {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    FontChoices fonts;
    Toggle autoPlay;
    std::unique_ptr<PassageController> controller;
    std::unique_ptr<DisplayArea> display;
    bool ok = false;

    Reading()
    {
        const QString database = dir.filePath(edition::databaseFileName(false));
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(dir.filePath(QStringLiteral("bible")));
        VerseSource source;
        QString error = source.load(QStringLiteral(SORVEL_DATA_DIR "/cuv-simplified.tsv"));
        VoiceGenerator generator(source);
        // The recording is made only if the verses were loaded; an error from either step is
        // printed and leaves `ok` false.
        if (error.isEmpty())
            error = generator.generate({ { 19, 119 } }, dir.filePath(QStringLiteral("bible")));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot make the recording: %s\n", qPrintable(error));
            return;
        }
        {
            // The connection is confined to this block, so it is gone before AppServices is
            // created on the same directory.
            SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadWrite);
            // One transaction for all the rows; otherwise SQLite would commit each UPDATE by
            // itself and wait for the disk each time.
            db.exec(QStringLiteral("BEGIN"));
            auto update = db.prepare(QStringLiteral(
                "UPDATE bible SET soundname = ?1, soundstart = ?2, soundend = ?3, preend = ?4 WHERE rowid = ?5"));
            for (const VerseTiming &t : generator.timings()) {
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                update.reset();
                update.bind(1, t.soundName).bind(2, t.start).bind(3, t.end).bind(4, t.preEnd).bind(5, t.serial);
                update.step();
            }
            db.exec(QStringLiteral("UPDATE save SET lrcgd = 0, playtime = 2"));
            db.exec(QStringLiteral("COMMIT"));
        }
        services = std::make_unique<AppServices>(dir.path(), false);
        fonts.fill(fontcatalog::chineseFamilies(), QStringLiteral("自动"));
        fonts.Cbwfname.setIndexQuietly(0);
        fonts.Cbtfname.setIndexQuietly(0);
        fonts.Cbhj.setIndexQuietly(0);
        fonts.Cbwfsize.setIndexQuietly(12); // 28 points
        // The controller gets a function that makes players, and ThreadedMediaPlayer in turn gets
        // one that makes the QtMediaPlayer, so neither player is created on this line.
        controller = std::make_unique<PassageController>(*services, fonts, autoPlay,
            [] { return std::make_unique<ThreadedMediaPlayer>([] { return new QtMediaPlayer(); }); });
        controller->groups().fillCategories();
        display = std::make_unique<DisplayArea>(controller->labels());
        display->resize(1280, 720);
        display->show();
        controller->setDisplaySize(
            twips::fromPixels(1280), twips::fromPixels(720), twips::fromPixels(1280), twips::fromPixels(720));
        controller->groups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119:1-176
        ok = true;
    }
};

Reading &reading()
{
    // Built at the first call, when main has already created the QApplication that widgets need; a
    // global object would be built too early. A failed build is kept too and not tried again.
    static Reading r;
    return r;
}

// One T1 tick that lights a verse (the expensive branch), Psalm 119 laid out.
void trackingTick(benchmark::State &state)
{
    Reading &r = reading();
    if (!r.ok) {
        state.SkipWithError("no recording");
        return;
    }
    VerseReader &reader = r.controller->reader();
    // The library may call this function several times while it looks for an iteration count, so
    // playback is brought to the same paused position each time.
    reader.playCommand(0);
    // qWait keeps the event loop running, which a plain sleep would not, so the player's events
    // are still handled.
    QTest::qWait(1500);
    reader.player()->setPosition(900);
    QTest::qWait(1500);
    reader.pauseCommand(); // keeps the position far into the chapter
    QTest::qWait(200);
    int k = 0;
    const double cpuBefore = threadCpuSeconds();
    ReadingFollower &follower = r.controller->follower();
    for (auto _ : state) {
        // Set before every tick, since the tick itself may move it. The values run from 1 to 170
        // and start again at 1, staying below 175, the last verse index.
        follower.setTrackingVerse(1 + (k++ % 170));
        follower.trackTick();
    }
    // CPU seconds to milliseconds per tick: 0.5 s over 1000 ticks gives 0.5.
    state.counters["cpu_ms_per_tick"] = (threadCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
}
BENCHMARK(trackingTick)->Unit(benchmark::kMicrosecond);

// 60 s of reading with the continuous scroll at its fastest period (7 ms): CPU of the
// user-interface thread, and the offset against the position rule at the end.
void continuousScroll()
{
    Reading &r = reading();
    if (!r.ok)
        return;
    VerseReader &reader = r.controller->reader();
    const LayoutState &layout = r.controller->layoutState();
    // The tracking benchmark leaves the reader paused far into the chapter, so playback is stopped
    // and started afresh.
    reader.stopPlayback();
    reader.playCommand(0);
    QTest::qWait(1000);
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    // Short waits keep the scroll's timer events flowing. The last one can overshoot the minute,
    // so the CPU share is worked out from the measured time.
    while (clock.elapsed() < 60000)
        QTest::qWait(50);
    const double cpu = threadCpuSeconds() - cpuBefore;
    const double wall = double(clock.elapsed()) / 1000.0;
    // One more step brings the offset up to date just before the position is read; otherwise the
    // difference would include the time since the last timer step.
    r.controller->follower().scrollStep();
    const double position = reader.position();
    const double start = r.controller->passage().groupSoundStart[0];
    // Time since the group's start, as a share of the scroll's duration, times its span, rounded
    // down: 60 s into 900 s with a span of 90000 twips gives 6000.
    const double rule = std::floor((position - start) * double(layout.readScrollSpan) / layout.readScrollDuration);
    std::printf("continuous reading scroll, period 7 ms, %.0f s: UI thread CPU %.1f %% of one core; "
                "scroll offset %.0f twips, position rule %.0f twips (difference %.0f); scroll running: %s\n",
        wall, 100.0 * cpu / wall, layout.scrollOffset, rule, layout.scrollOffset - rule,
        r.controller->follower().continuousScrollRunning() ? "yes" : "no");
    reader.stopPlayback();
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    continuousScroll();
    // The fixture is static and outlives `app`, but a widget must not, so both are released here.
    // The display goes first because it was built on the controller's labels; if the recording
    // failed, both pointers are null and reset does nothing.
    reading().display.reset();
    reading().controller.reset();
    return 0;
}
