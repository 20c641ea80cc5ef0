// The settings dialog's "确定": every field stored in one transaction, the margins
// computed anew, Psalm 119 laid out inside them and the display area painted, on a
// display area of 1920 x 1080 pixels.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "platform/Twips.h"
#include "selection/VerseGroups.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Times a click on the dialog's OK button up to the finished paint, working on a copy of the test
// database in a temporary directory. Each round opens the dialog and moves two margin bars with
// the library's timer paused, then clicks and renders into an image. A handler on the settings'
// change signal splits the round in two: click to signal, and signal to painted. The two parts are
// summed over the rounds and reported as averages, along with the slowest second part.
void BM_OkToNewMarginsPainted(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(edition::databaseFileName());
    QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), database);
    // QFile::copy carries the source's permissions over, so a read-only original would give a copy
    // that cannot store the settings.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    AppServices services(dir.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();
    // The docked panels take 3995 twips on the right and 1740 below the display.
    window.resize(1920 + twips::toPixelsRounded(3995), 1080 + twips::toPixelsRounded(1740));
    QApplication::processEvents();
    core.fonts().Cbwfsize.choose(0);
    core.groups().choose(0, 2, 1, 118, 0, 175);
    QWidget *display = window.displayArea();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);

    // The store's commit waits for the disk; the rest is the program's own work.
    using Clock = std::chrono::steady_clock;
    // A default-constructed `stored` means that no change has been signalled yet in this round.
    Clock::time_point clicked, stored;
    QObject::connect(&services.settings(), &Settings::changed, [&stored] {
        // Only the first signal of a round counts; a later one would move the split and make the
        // second part look shorter.
        if (stored == Clock::time_point())
            stored = Clock::now();
    });
    double storeMs = 0;
    double applyAndPaintMs = 0;
    double slowestApplyAndPaintMs = 0;
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        core.setup().cmdsetup->trigger();
        SetupDialog *dialog = window.setupDialog();
        // Both bars use the same parity because `flip` is incremented only on the next line: left
        // 5 and top 4, then 6 and 5, so each round brings margins unlike the last.
        dialog->marginBar(SettingsForm::Margin::Left)->setValue(5 + (flip & 1));
        dialog->marginBar(SettingsForm::Margin::Top)->setValue(4 + (flip++ & 1));
        // Cleared last, so a signal sent while the dialog was being opened or filled is not taken
        // for the click's.
        stored = Clock::time_point();
        state.ResumeTiming();
        clicked = Clock::now();
        dialog->okButton()->click();
        QPainter painter(&target);
        display->render(&painter);
        const Clock::time_point painted = Clock::now();
        const double rest = std::chrono::duration<double, std::milli>(painted - stored).count();
        storeMs += std::chrono::duration<double, std::milli>(stored - clicked).count();
        applyAndPaintMs += rest;
        slowestApplyAndPaintMs = std::max(slowestApplyAndPaintMs, rest);
    }
    // The lower bound of 1 keeps the averages from dividing by zero.
    const double n = double(std::max<qint64>(1, state.iterations()));
    state.counters["storeMs"] = storeMs / n;
    state.counters["applyAndPaintMs"] = applyAndPaintMs / n;
    state.counters["slowestApplyAndPaintMs"] = slowestApplyAndPaintMs;
    state.counters["displayWidthPx"] = display->width();
    state.counters["displayHeightPx"] = display->height();
    state.counters["lines"] = core.passage().labels().lineCount;
}
BENCHMARK(BM_OkToNewMarginsPainted)->Unit(benchmark::kMillisecond);

} // namespace
