// The projector: a scroll step with the second screen open (both surfaces repainted at
// 1920x1080), and a switch between full screen and the normal window up to its first
// painted frame. Real database, real fonts, offscreen widgets.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "display/DisplayArea.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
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
    second.setSizes(display.size(), hd);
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

void BM_FullScreenAndBack(benchmark::State &state)
{
    Program program;
    AppCore &core = *program.core;
    MainWindow window(core);
    window.show();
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
