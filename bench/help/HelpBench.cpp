// The help window turning a page (the picture loaded and stretched, the window painted),
// and the longest stall of the window's thread while the update check meets a hostile
// site (a 10 MB answer) and then a good one.
#include "help/HelpWindow.h"
#include "help/LoopbackHttpServer.h"
#include "help/UpdateCheck.h"
#include "help/VersionFetchProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// Two cases drive live Qt objects from the benchmark's own thread. The first clicks its way back
// and forth through the pages and forces each repaint at once. The second serves both answers from
// a loopback server and runs a timer beside the check, so that a blocked event loop shows up as a
// gap between two ticks. The cases share no state.
void turnPage(benchmark::State &state)
{
    HelpWindow window(QStringLiteral(SORVEL_PROGRAM_DIR "/"), { QStringLiteral("Sorvel5.20无声版--SP2"), true });
    window.show();
    window.Cmdsm[0]->click();
    QApplication::processEvents();
    bool down = true;
    for (auto _ : state) {
        // The direction turns when the button for it is hidden, so the clicks bounce between the
        // two ends and every iteration has a button to press.
        if (!window.CmdDown->isVisible())
            down = false;
        if (!window.CmdUp->isVisible())
            down = true;
        (down ? window.CmdDown : window.CmdUp)->click();
        // repaint() paints before it returns, which keeps the painting inside the timed iteration.
        window.repaint();
    }
}
BENCHMARK(turnPage)->Unit(benchmark::kMillisecond);

void updateCheckStall(benchmark::State &state)
{
    LoopbackHttpServer server;
    server.setAnswer("/a/nobver.txt", { 200, QByteArray(10 << 20, 'A'), {}, false, false });
    server.setAnswer("/b/nobver.txt", { 200, "#VER#5.30      https://example.org/" });
    versionfetch::setProgram(QStringLiteral(SORVEL_PROGRAM_DIR "/Sorvel"));
    qint64 worst = 0;
    qint64 total = 0;
    for (auto _ : state) {
        UpdateCheck check({ server.base(QStringLiteral("a")), server.base(QStringLiteral("b")) },
            QStringLiteral("nobver.txt"), 5.202f);
        check.setHooks({ {}, [](const QString &, const QString &) { return false; }, {} });
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer beat;
        beat.setInterval(1);
        // Ticks at 3, 4 and 54 ms give gaps of 3, 1 and 50 ms, so the longest stall is 50 ms.
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        check.timer().setInterval(0);
        clock.start();
        beat.start();
        check.start();
        // qWaitFor() keeps the event loop running, without which neither the beat nor the check
        // would advance.
        if (!QTest::qWaitFor([&] { return finished.count() > 0; }, 20000))
            state.SkipWithError("the check did not finish");
        worst = std::max(worst, longest);
        total += longest;
    }
    state.counters["mean_longest_stall_ms"] = double(total) / 1e6 / double(state.iterations());
    state.counters["worst_stall_ms"] = double(worst) / 1e6;
}
BENCHMARK(updateCheckStall)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
