// The projector: a scroll step with the second screen open (both surfaces repainted at
// 1920x1080), a commit with the mirror shown (laid out for the mirror) against a commit
// painted on the display plus the mirror's paint, and a switch between full screen and
// the normal window up to its first painted frame. Real database, real fonts, offscreen
// widgets.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "display/DisplayArea.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "display/WindowModes.h"
#include "platform/FontCatalog.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder with a fresh copy of the built database.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;

    Program()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(QFileInfo(SORVEL_TEST_DATABASE).fileName()));
        services = std::make_unique<AppServices>(dir.path());
        core = std::make_unique<AppCore>(*services);
    }
};

// The same with the main window shown.
struct ShownProgram : Program {
    MainWindow window { *core };
    ShownProgram() { window.show(); }
};

void BM_ScrollStepWithMirror(benchmark::State &state)
{
    Program program;
    AppCore &core = *program.core;
    core.restore(fontcatalog::chineseFamilies());
    const QSize hd(1920, 1080);
    core.passage().setDisplaySize(twips::fromPixels(hd.width()), twips::fromPixels(hd.height()),
        twips::fromPixels(hd.width()), twips::fromPixels(hd.height()));
    core.fonts().Cbwfsize.choose(8);
    core.groups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119: far taller than the screen
    DisplayArea display(core.passage().labels());
    display.resize(hd);
    SecondScreen second;
    const QSizeF hdTwips(twips::fromPixels(hd.width()), twips::fromPixels(hd.height()));
    second.setSizes(hdTwips, hdTwips);
    MirrorWindow mirror(core.passage().labels(), second, nullptr);
    mirror.resize(hd);
    // Each surface painted whole into its own frame, as after an expose.
    QImage mainFrame(hd, QImage::Format_ARGB32_Premultiplied);
    QImage mirrorFrame(hd, QImage::Format_ARGB32_Premultiplied);
    display.render(&mainFrame);
    mirror.render(&mirrorFrame);
    const double top = core.passage().labels().titles()[0].top;
    core.passage().wheel(-1);
    if (core.passage().labels().lineCount() == 0 || core.passage().labels().titles()[0].top == top) {
        state.SkipWithError("the passage does not scroll");
        return;
    }
    int direction = -1;
    int steps = 0;
    for (auto _ : state) {
        core.passage().wheel(direction);
        display.render(&mainFrame);
        mirror.render(&mirrorFrame);
        if (++steps % 40 == 0)
            direction = -direction;
    }
}
BENCHMARK(BM_ScrollStepWithMirror)->Unit(benchmark::kMillisecond);

// Passages committed in turn, each a new layout: Psalm 119:1-8, John 3:16-18, Psalm 23.
void commitNext(VerseGroups &groups, int &turn)
{
    switch (turn++ % 3) {
    case 0:
        groups.select(0, { 2, 1, 118, 0, 7 });
        break;
    case 1:
        groups.select(0, { 5, 3, 2, 15, 17 });
        break;
    default:
        groups.select(0, { 2, 1, 22, 0, 5 });
        break;
    }
}

// Each iteration: the next passage committed, then the display area and the mirror
// painted whole.
void commitAndPaint(benchmark::State &state, VerseGroups &groups, QWidget &display, QWidget &mirror)
{
    QImage displayFrame(display.size(), QImage::Format_ARGB32_Premultiplied);
    QImage mirrorFrame(mirror.size(), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        commitNext(groups, turn);
        display.render(&displayFrame);
        mirror.render(&mirrorFrame);
    }
}

// The last verse committed while the mirror (1920 x 1080) is shown: the passage is laid
// out for the mirror and both surfaces are painted. Display area of the normal window.
void BM_CommitWithMirrorShown(benchmark::State &state)
{
    ShownProgram program;
    AppCore &core = *program.core;
    MainWindow &window = program.window;
    core.windowModeCommands().wdf9->trigger();
    MirrorWindow *mirror = window.windowModeView()->mirror();
    mirror->resize(1920, 1080);
    commitAndPaint(state, core.groups(), *window.displayArea(), *mirror);
}
BENCHMARK(BM_CommitWithMirrorShown)->Unit(benchmark::kMillisecond);

// The same commits laid out for the display area and painted there, plus a 1920 x 1080
// mirror painting that layout scaled (fonts by the smaller of the two ratios).
void BM_CommitOnDisplayPlusMirrorPaint(benchmark::State &state)
{
    ShownProgram program;
    AppCore &core = *program.core;
    QWidget *display = program.window.displayArea();
    SecondScreen scaled;
    scaled.setSizes(
        { twips::fromPixels(display->width()), twips::fromPixels(display->height()) }, QSizeF(28800, 16200));
    MirrorWindow mirror(core.passage().labels(), scaled, nullptr);
    mirror.resize(1920, 1080);
    commitAndPaint(state, core.groups(), *display, mirror);
}
BENCHMARK(BM_CommitOnDisplayPlusMirrorPaint)->Unit(benchmark::kMillisecond);

void BM_FullScreenAndBack(benchmark::State &state)
{
    ShownProgram program;
    AppCore &core = *program.core;
    MainWindow &window = program.window;
    core.fonts().Cbwfsize.choose(8);
    core.groups().select(0, { 2, 1, 22, 0, 5 });
    WindowModes &modes = core.windowModes();
    int mode = 5;
    for (auto _ : state) {
        modes.requestMode(mode);
        modes.applyPendingMode();
        window.repaint();
        mode = mode == 5 ? 8 : 5;
    }
}
BENCHMARK(BM_FullScreenAndBack)->Unit(benchmark::kMillisecond);

} // namespace
