// The background music while the program works: the synthesiser's share of a core, the
// underruns of its output while the display is laid out again and again at 1920 x 1080,
// and the keystroke display's answer to a key.
#include "app/KeyBindings.h"
#include "appearance/StyleCommands.h"
#include "keyboard/KeyDisplay.h"
#include "keyboard/KeyDisplayWindow.h"
#include "keyboard/VirtualKey.h"
#include "platform/FluidSynthPlayer.h"
#include "selection/VerseGroups.h"
#include "support/BenchProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

namespace {

QString piece()
{
    return QDir(QStringLiteral(SORVEL_PROGRAM_DIR)).filePath(QStringLiteral("Audio/Old Hundredth.mid"));
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Ten seconds of music with the program idle: rendering time over wall time.
void musicRenderingShare(benchmark::State &state)
{
    FluidSynthPlayer player;
    for (auto _ : state) {
        player.setUrl(piece());
        QTest::qWait(500); // the synthesiser and sound font warm up
        const double render0 = player.renderSeconds();
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(10000);
        const double seconds = wall.elapsed() / 1000.0;
        state.counters["render_pct_of_core"] = 100 * (player.renderSeconds() - render0) / seconds;
        state.counters["process_cpu_pct"] = 100 * (processCpuSeconds() - cpu0) / seconds;
        state.counters["underruns"] = player.underruns();
        player.close();
    }
}
BENCHMARK(musicRenderingShare)->Iterations(1)->Unit(benchmark::kSecond);

// Ctrl+G / Ctrl+H a hundred times with four verse groups shown at 1920 x 1080, each
// layout painted, while the music plays.
void underrunsDuringRelayouts(benchmark::State &state)
{
    BenchProgram p;
    p.window->resize(1920, 1080);
    QApplication::processEvents();
    VerseGroups &groups = p.core->groups();
    const int ranges[4][6]
        = { { 0, 2, 1, 118, 0, 60 }, { 1, 0, 3, 6, 0, 80 }, { 2, 0, 0, 23, 0, 60 }, { 3, 4, 2, 0, 0, 70 } };
    for (const auto &r : ranges) {
        groups.show(r[0], { r[1], r[2], r[3], r[4], r[5] });
    }
    QApplication::processEvents();
    QWidget *display = p.window->displayArea();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);
    StyleCommands &style = p.core->styleCommands();

    FluidSynthPlayer player;
    for (auto _ : state) {
        player.setUrl(piece());
        QTest::qWait(500);
        const int before = player.underruns();
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < 100; ++i) {
            (i % 2 ? style.largerSize : style.smallerSize)->trigger();
            QPainter painter(&target);
            display->render(&painter);
            QApplication::processEvents();
        }
        state.counters["relayout_ms"] = wall.elapsed() / 100.0;
        state.counters["underruns"] = player.underruns() - before;
        state.counters["groups_shown"]
            = groups.takesPart(0) + groups.takesPart(1) + groups.takesPart(2) + groups.takesPart(3);
        player.close();
    }
}
BENCHMARK(underrunsDuringRelayouts)->Iterations(1)->Unit(benchmark::kSecond);

// A key goes down: the keystroke display marks it and the window is painted.
void keyDownToMarkPainted(benchmark::State &state)
{
    BenchProgram p({ QStringLiteral("keybt"), QStringLiteral("keybt2") });
    KeyDisplay &display = p.core->keyDisplay();
    display.toggle->trigger();
    KeyDisplayWindow *window = p.window->keyDisplayWindow();
    QApplication::processEvents();
    KeyBindings &keys = p.core->keys();
    int letter = 0;
    for (auto _ : state) {
        const int key = vk::letter(char('A' + letter++ % 26));
        const auto start = std::chrono::steady_clock::now();
        keys.keyDown({ key, 0, {} });
        QApplication::processEvents(); // the window's update: only the key's rectangle
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        keys.keyUp({ key, 0, {} });
        QApplication::processEvents();
    }
    state.counters["window_shown"] = window->isVisible();
}
BENCHMARK(keyDownToMarkPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
