// From the operator's commit of a last verse to the passage painted in the display area:
// assembly from the database, layout and a full paint of the real widget (offscreen).
#include "app/MainWindow.h"
#include "appearance/FontChoices.h"
#include "selection/VerseGroups.h"
#include "support/BenchProgram.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using Program = BenchProgram;

Program &program()
{
    static Program p;
    return p;
}

// category, book position, chapter index, first index, size index, verses in the range
void commitToPaint(
    benchmark::State &state, int category, int bookPos, int chapter, int sizeIndex, int verses, QSize window = {})
{
    Program &p = program();
    p.window->resize(window.isValid() ? window : QSize(690, 436));
    QApplication::processEvents();
    p.window->fonts().Cbwfsize.choose(sizeIndex);
    VerseGroups &groups = p.window->verseGroups();
    groups.choose(0, category, bookPos, chapter, 0, 0);
    QWidget *display = p.window->displayArea();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);
    int flip = 0;
    for (auto _ : state) {
        // Alternate between two ranges so every commit changes the passage.
        groups.group(0).Cbjend.choose(verses - 1 - (flip++ & 1));
        QPainter painter(&target);
        display->render(&painter);
    }
}

} // namespace

BENCHMARK_CAPTURE(commitToPaint, psalm119_all_auto, 2, 1, 118, 0, 176)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitToPaint, psalm119_1_40_at28, 2, 1, 118, 12, 40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitToPaint, genesis1_at36, 0, 0, 0, 16, 31)->Unit(benchmark::kMillisecond);
// The window stretched over a 1920 x 1080 screen: a display area of about 1650 x 920.
BENCHMARK_CAPTURE(commitToPaint, psalm119_all_auto_large, 2, 1, 118, 0, 176, QSize(1920, 1080))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(commitToPaint, psalm119_1_40_at28_large, 2, 1, 118, 12, 40, QSize(1920, 1080))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    program().window.reset();
    return 0;
}
