// The banner switched on or off (Ckbtrue, Ctrl+T) until the display area is painted again:
// the banner laid out, the margins recomputed, the passage laid out again at the automatic
// size, and a full paint of the real widget at 1920 x 1080 (offscreen), Psalm 119 shown.
#include "app/MainWindow.h"
#include "app/PassageController.h"
#include "appearance/Banner.h"
#include "appearance/FontChoices.h"
#include "platform/Twips.h"
#include "selection/VerseGroups.h"
#include "support/BenchProgram.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// `stored`: through the command, which first writes `btrue` to the database (a synchronous
// SQLite transaction); otherwise only the display's part (layout and paint).
void bannerToggleToPaint(benchmark::State &state, int sizeIndex, bool stored)
{
    BenchProgram p;
    // The docked panels take 3995 twips on the right and 1740 below the display.
    p.window->resize(1920 + twips::toPixelsRounded(3995), 1080 + twips::toPixelsRounded(1740));
    QApplication::processEvents();
    p.window->fonts().Cbwfsize.choose(sizeIndex);
    p.window->verseGroups().choose(0, 2, 1, 118, 0, 175); // Psalm 119:1-176
    QWidget *display = p.window->displayArea();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);
    Banner &banner = p.core->banner();
    bool on = banner.shown();
    for (auto _ : state) {
        on = !on;
        if (stored)
            banner.Ckbtrue->trigger();
        else
            p.window->passage().setBanner(on, banner.style());
        QPainter painter(&target);
        display->render(&painter);
    }
    state.counters["display_w"] = display->width();
    state.counters["display_h"] = display->height();
}

} // namespace

BENCHMARK_CAPTURE(bannerToggleToPaint, psalm119_auto, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bannerToggleToPaint, psalm119_at28, 12, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bannerToggleToPaint, psalm119_auto_stored, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bannerToggleToPaint, psalm119_at28_stored, 12, true)->Unit(benchmark::kMillisecond);
