// One keystroke of the letter input to its effect, with the real main window offscreen:
// the current verse group updated, the passage assembled and laid out (groups_and_layout),
// and the display area with the input line painted (painted, painted_large). Figures per keystroke over typed
// references, Psalm 119 included.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "history/HistoryStore.h"
#include "history/PassageHistory.h"
#include "platform/Clock.h"
#include "selection/LetterInput.h"
#include "selection/LetterInputView.h"
#include "selection/VerseGroups.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "support/TypedReferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Replays typed references key by key into a complete main window and times each key separately.
// The three registered variants run through keystroke(), which keeps its own list of times because
// percentiles cannot be had from the library's average. They share one Program, so the window and
// its groups carry over from one variant to the next. main() runs them, can save a picture
// afterwards, and takes the window apart while the application object still exists.
const QStringList sequences = typedReferences();

// Later members refer to earlier ones: the input and the history use the window's verse groups,
// the window uses the core, and the core uses the services.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<HistoryStore> historyStore;
    std::unique_ptr<PassageHistory> history;
    std::unique_ptr<LetterInput> input;
    LetterInputView *view = nullptr;

    Program()
    {
        const QString file = dir.filePath(edition::databaseFileName());
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        services = std::make_unique<AppServices>(dir.path());
        core = std::make_unique<AppCore>(*services);
        window = std::make_unique<MainWindow>(*core);
        window->show();
        QApplication::processEvents();
        VerseGroups &groups = window->verseGroups();
        historyStore = std::make_unique<HistoryStore>(services->store().database());
        history = std::make_unique<PassageHistory>(groups, *historyStore, services->script(), Clock::system());
        input = std::make_unique<LetterInput>(services->catalogue(), groups,
            QStringLiteral("诗歌箴言雅歌") + services->script().JToF(QStringLiteral("诗歌箴言雅歌")));
        view = new LetterInputView(*input, window->displayArea());
    }
};

// Built on the first call, which comes after main() has created the QApplication that the window
// needs.
Program &program()
{
    static Program p;
    return p;
}

// An empty list gives 0. With 200 values, 0.95 picks index 190, and 1.0 is held to the last index,
// 199.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void keystroke(benchmark::State &state, bool paint, QSize windowSize)
{
    Program &p = program();
    p.window->resize(windowSize);
    // Lets the resize take effect before the display area's size is read for the target image.
    QApplication::processEvents();
    QWidget *display = p.window->displayArea();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    std::vector<std::pair<double, QString>> slowest; // for SORVEL_BENCH_DETAIL
    int sequence = 0;
    int position = 0;
    for (auto _ : state) {
        // Converted before the clock is read, so the percentile figures leave it out, although the
        // library's own time includes it. In UTF-32 every code point is one key.
        const std::u32string keys = sequences[sequence].toStdU32String();
        const char32_t key = keys[position];
        const auto start = std::chrono::steady_clock::now();
        // The first key of a reference opens the input and the following ones go to it. If a key
        // does not open it, the next key tries again.
        if (!p.input->isOpen())
            p.input->tryOpen(key);
        else
            p.input->keyPress(key);
        if (paint) {
            QPainter painter(&target);
            display->render(&painter);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Labels the time with the reference and the key's index, so that a slow keystroke can be
        // found again. This follows the second clock reading and does not lengthen the measured
        // time.
        slowest.emplace_back(ms.back(), sequences[sequence] + QStringLiteral(" @%1").arg(position));
        // After the last key the input is closed outside the timing and the next reference begins,
        // returning to the first after the last. A reference of 3 keys uses positions 0, 1 and 2.
        if (++position == int(keys.size())) {
            state.PauseTiming();
            p.input->close();
            QApplication::processEvents();
            position = 0;
            sequence = (sequence + 1) % int(sequences.size());
            state.ResumeTiming();
        }
    }
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["max_ms"] = percentile(ms, 1.0);
    if (qEnvironmentVariableIsSet("SORVEL_BENCH_DETAIL")) {
        std::sort(slowest.begin(), slowest.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (size_t i = 0; i < std::min<size_t>(12, slowest.size()); ++i)
            std::fprintf(stderr, "  %.2f ms  %s\n", slowest[i].first, qPrintable(slowest[i].second));
    }
}

} // namespace

BENCHMARK_CAPTURE(keystroke, groups_and_layout, false, QSize(690, 436))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, painted, true, QSize(690, 436))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, painted_large, true, QSize(1920, 1080))->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A picture of the main window with a typed reference, to look at.
    const QString grabDir = qEnvironmentVariable("SORVEL_GRAB_DIR");
    if (!grabDir.isEmpty()) {
        Program &p = program();
        // The benchmark may have stopped in the middle of a reference, leaving the input open with
        // its keys.
        p.input->close();
        p.window->resize(1024, 640);
        QApplication::processEvents();
        // The cast to void discards the result of tryOpen(), so that both branches of the
        // conditional have the same type.
        for (char32_t key : QStringLiteral("yhf3 16 18").toStdU32String())
            p.input->isOpen() ? p.input->keyPress(key) : void(p.input->tryOpen(key));
        QApplication::processEvents();
        p.window->grab().save(grabDir + QStringLiteral("/window-letter-input.png"));
    }
    program().view = nullptr;
    // The input and the history hold references into the window, so they go first. The window has
    // to go before main() returns, because the static Program outlives the QApplication and
    // widgets must not.
    program().input.reset();
    program().history.reset();
    program().window.reset();
    return 0;
}
