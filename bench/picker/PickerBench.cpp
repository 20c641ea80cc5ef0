// The picker panel on the offscreen platform with the real font and catalogue: a pointer
// move over the panel until the moved highlight is painted, and opening the panel at the
// display's edge until the book list is painted.
#include "app/AppServices.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "selection/PickerController.h"
#include "selection/PickerHost.h"
#include "selection/PickerPanel.h"
#include "selection/QtPickerMetrics.h"
#include "selection/VerseGroupHost.h"
#include "selection/VerseGroups.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The picker's moves and the opening never reach the display or the player.
struct QuietHost : GroupCommitHost, GroupPlaybackHost, PickerHost {
    void showPassage() override { }
    bool readingHighlightPending() const override { return false; }
    void clearReadingHighlight() override { }
    bool autoPlayChecked() const override { return false; }
    bool readingOff() const override { return true; }
    void closePlayer() override { }
    bool isPlayGroup(int) const override { return false; }
    void stopPlayback() override { }
    bool trackingRunning() const override { return false; }
    void bringTitleToTop(int) override { }
    void handlerDone(FocusAfter) override { }
    bool floatingPanels() const override { return true; }
};

// Counts the paint events sent to the watched object. The filter returns false, so the panel still
// receives each event and really paints.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Members are destroyed from the last to the first, so the declaration order matters: the window,
// which is the panel's parent, goes before the picker, the picker before the groups and host it
// refers to, and the services before the directory that holds their database.
struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    QuietHost host;
    std::unique_ptr<VerseGroups> groups;
    QtPickerMetrics metrics;
    std::unique_ptr<PickerController> picker;
    QWidget window;
    PickerPanel *panel = nullptr;
    PaintCounter counter;

    Bench()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(edition::databaseFileName()));
        // QFile::copy() carries the source's permissions over, so a read-only test database would
        // otherwise give a read-only copy.
        QFile::setPermissions(dir.filePath(edition::databaseFileName()), QFile::ReadOwner | QFile::WriteOwner);
        services = std::make_unique<AppServices>(dir.path());
        groups = std::make_unique<VerseGroups>(services->catalogue(), host, host);
        groups->fillCategories();
        picker = std::make_unique<PickerController>(*groups, services->catalogue(), metrics, Clock::system(), host);
        window.resize(1280, 800);
        panel = new PickerPanel(*picker, metrics.font(), &window);
        panel->installEventFilter(&counter);
        window.show();
        QApplication::processEvents();
    }

    // The display has the window's size, 1280 by 800 pixels, expressed in twips because the
    // picker's pointer positions are in twips.
    QSizeF display() const { return { twips::fromPixels(1280), twips::fromPixels(800) }; }
    void openOld() { picker->displayPointerMoved({ 60, 600 }, display()); }
    // The item must already be in the picker's current geometry, so the column has to be open
    // before its centre is asked for. The index k counts from 0.
    QPointF centre(PickerLevel level, int k) const
    {
        return panel->toPixels(picker->geometry().column(level).items.at(k).box).center();
    }
    // As in real Qt mouse events, a move names no button, and a release names the left button but
    // no longer lists it as held. sendEvent() returns after the handlers have run; a repaint they
    // request with update() waits for processEvents().
    void send(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, panel->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    }
    void clickAt(QPointF at)
    {
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
    }
};

// Built on first use, since its widgets need a QApplication, and then shared: whatever one
// benchmark leaves open is still there for the next.
Bench &bench()
{
    static Bench b;
    return b;
}

// Psalm 119 open: the widest panel (150 chapters, 176 verses); the pointer moves between
// two verses and each move repaints the two items.
void BM_PickerHoverRepaint(benchmark::State &state)
{
    Bench &b = bench();
    b.picker->escape();
    b.openOld();
    // Psalms is the 19th book, hence index 18, and chapter 119 has index 118. The chapter's
    // position is worked out only after the first click, when that column exists.
    b.clickAt(b.centre(PickerLevel::Book, 18));
    b.clickAt(b.centre(PickerLevel::Chapter, 118));
    QApplication::processEvents();
    const QPointF targets[] = { b.centre(PickerLevel::Verse, 40), b.centre(PickerLevel::Verse, 41) };
    const int paintsBefore = b.counter.paints;
    int flip = 0;
    for (auto _ : state) {
        // The index runs 0, 1, 0, 1, so every move after the first lands on the other verse and
        // the highlight has to change. Moving within one verse would leave nothing to repaint.
        b.send(QEvent::MouseMove, targets[flip++ & 1]);
        QApplication::processEvents();
    }
    // Only paints since the start of this benchmark count, because the counter is shared and never
    // reset: 200 new paints over 100 moves give 2.
    state.counters["paints_per_move"]
        = benchmark::Counter(double(b.counter.paints - paintsBefore) / double(state.iterations()));
}
BENCHMARK(BM_PickerHoverRepaint)->Unit(benchmark::kMillisecond);

// From the pointer touching the left edge to the book list painted.
void BM_PickerOpen(benchmark::State &state)
{
    Bench &b = bench();
    const int paintsBefore = b.counter.paints;
    for (auto _ : state) {
        b.openOld();
        QApplication::processEvents();
        state.PauseTiming();
        // Closing the panel and handling the events that follow stay outside the timing, and the
        // next iteration starts from a closed panel.
        b.picker->escape();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paints_per_open"]
        = benchmark::Counter(double(b.counter.paints - paintsBefore) / double(state.iterations()));
}
BENCHMARK(BM_PickerOpen)->Unit(benchmark::kMillisecond);

// A click on Psalms until its eight chapter columns are painted (the largest column).
void BM_PickerOpenPsalmsChapters(benchmark::State &state)
{
    Bench &b = bench();
    b.picker->escape();
    b.openOld();
    QApplication::processEvents();
    // Both points are computed once, while the book list is open, so the loop times no geometry
    // lookups.
    const QPointF psalms = b.centre(PickerLevel::Book, 18);
    const QPointF emptyBookArea = b.panel->toPixels(QRectF(10, 4700, 1, 1)).center();
    for (auto _ : state) {
        b.clickAt(psalms);
        QApplication::processEvents();
        state.PauseTiming();
        // This click and its painting are handled in the pause, which leaves only the click on
        // Psalms in the timed part.
        b.clickAt(emptyBookArea);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerOpenPsalmsChapters)->Unit(benchmark::kMillisecond);

} // namespace
