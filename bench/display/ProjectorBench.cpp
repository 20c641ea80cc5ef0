// The projector case: the main display full screen at 1920 x 1080 and the mirror open at
// 1920 x 1080, both surfaces painted after every operator action. Real database, real
// fonts, offscreen widgets. Figures per action: p50/p95/p99/max in milliseconds.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "appearance/FontChoices.h"
#include "display/DisplayArea.h"
#include "display/GlyphCache.h"
#include "display/LabelModel.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/VerseHighlight.h"
#include "platform/FontCatalog.h"
#include "platform/Twips.h"
#include "selection/LetterInput.h"
#include "selection/LetterInputView.h"
#include "selection/VerseGroups.h"
#include "startup/ProbeReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "support/TypedReferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

const QSize hd(1920, 1080);

// Fixed size items: item k shows 2k + 4 points, scaled by the display width / 6400 twips
// (4.5 at 1920 pixels): item 10 is 24 points on the panel, 108 points on the projector.
constexpr int size108 = 10;

// The program waits for the operator for `ms`: what it does meanwhile is done.
void waitForTheOperator(int ms)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Projector {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<DisplayArea> display;
    SecondScreen second;
    std::unique_ptr<MirrorWindow> mirror;
    std::unique_ptr<LetterInput> input;
    QImage mainFrame { hd, QImage::Format_RGB32 };
    QImage mirrorFrame { hd, QImage::Format_RGB32 };

    Projector()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(QFileInfo(SORVEL_TEST_DATABASE).fileName()));
        QFile::setPermissions(
            dir.filePath(QFileInfo(SORVEL_TEST_DATABASE).fileName()), QFile::ReadOwner | QFile::WriteOwner);
        services = std::make_unique<AppServices>(dir.path());
        core = std::make_unique<AppCore>(*services);
        core->restore(fontcatalog::chineseFamilies());
        // Full screen: the display area is the whole screen.
        const double w = twips::fromPixels(hd.width());
        const double h = twips::fromPixels(hd.height());
        core->passage().setDisplaySize(w, h, w, h);
        display = std::make_unique<DisplayArea>(core->passage().labels());
        display->resize(hd);
        second.setSizes(QSizeF(w, h), QSizeF(w, h));
        mirror = std::make_unique<MirrorWindow>(core->passage().labels(), second, nullptr);
        mirror->copyFrom(display.get());
        mirror->resize(hd);
        input = std::make_unique<LetterInput>(services->catalogue(), core->groups(),
            QStringLiteral("诗歌箴言雅歌") + services->script().JToF(QStringLiteral("诗歌箴言雅歌")));
        new LetterInputView(*input, display.get());
        // The program has been open a moment when the operator first acts.
        waitForTheOperator(1000);
    }
    void paintBoth()
    {
        display->render(&mainFrame);
        mirror->render(&mirrorFrame);
    }
    LabelModel &labels() { return core->passage().labels(); }
};

// Kept until the process ends: the widgets must not outlive the application object, so
// they are never destroyed at all.
Projector &projector()
{
    static Projector *p = new Projector;
    return *p;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// CPU time of the whole process (the UI thread and the glyph workers), milliseconds: on a
// machine shared with other work the wall time mostly measures the waiting for a core.
double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::vector<double> cpuMs;

// Between two actions the window's thread returns to its event loop, as in the program:
// what a paint posts for later (the glyph cache let go of what is over its budget) runs
// there, outside the timed action.
void betweenActions()
{
    QApplication::processEvents();
}

void report(benchmark::State &state, const std::vector<double> &ms)
{
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["cpu_p95_ms"] = percentile(cpuMs, 0.95);
    state.counters["cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["cpu_max_ms"] = percentile(cpuMs, 1.0);
    cpuMs.clear();
}

// Wall time of `f`; its CPU time goes to cpuMs.
template <typename F> double timed(F &&f)
{
    const double cpu = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    f();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpuMs.push_back(processCpuMs() - cpu);
    return ms;
}

// The typed references of the letter-input benchmark, plus Psalm 119:1-8, John 3:16-18
// and Psalm 23 whole; every keystroke is followed by a paint of both surfaces.
const QStringList sequences = typedReferences()
    + QStringList {
          QStringLiteral("sp 119:1-8"),
          QStringLiteral("yhf3:16-18"),
          QStringLiteral("sp 23"),
      };

void BM_Keystroke1920BothPainted(benchmark::State &state)
{
    Projector &p = projector();
    p.core->fonts().Cbwfsize.choose(0);
    // The operator types into a display that is already on the screen.
    p.paintBoth();
    std::vector<double> ms;
    int sequence = 0;
    int position = 0;
    for (auto _ : state) {
        const std::u32string keys = sequences[sequence].toStdU32String();
        const char32_t key = keys[position];
        const int fills = GlyphCache::shared()->fills();
        ms.push_back(timed([&] {
            if (!p.input->isOpen())
                p.input->tryOpen(key);
            else
                p.input->keyPress(key);
            p.paintBoth();
        }));
        betweenActions();
        if (qEnvironmentVariableIsSet("SORVEL_BENCH_DETAIL") && cpuMs.back() > 8)
            std::fprintf(stderr, "  %.2f ms CPU  %.2f ms  %s @%d  %g pt  %d glyphs filled\n", cpuMs.back(), ms.back(),
                qPrintable(sequences[sequence]), position,
                p.labels().lines().size() > 1 ? p.labels().lines()[1].pointSize : 0.0,
                GlyphCache::shared()->fills() - fills);
        if (++position == int(keys.size())) {
            state.PauseTiming();
            p.input->close();
            QApplication::processEvents();
            position = 0;
            sequence = (sequence + 1) % int(sequences.size());
            state.ResumeTiming();
        }
    }
    report(state, ms);
}
BENCHMARK(BM_Keystroke1920BothPainted)->Unit(benchmark::kMillisecond)->Iterations(600);

// category, book position, chapter index, size item, verses in the range (alternating
// with one verse less, so every commit changes the passage).
struct CommitCase {
    int category;
    int book;
    int chapter;
    int sizeIndex;
    int verses;
};
const CommitCase commits[] = {
    { 2, 1, 118, 0, 176 }, // Psalm 119 whole, automatic size
    { 2, 1, 118, 12, 40 }, // Psalm 119:1-40 at 28 points (126 on the projector)
    { 0, 0, 0, 16, 31 }, // Genesis 1 at 36 (162)
    { 2, 1, 22, 0, 6 }, // Psalm 23, automatic
    { 2, 1, 0, 0, 3 }, // Psalm 1:1-3, automatic (the largest size)
    { 2, 1, 118, size108, 8 }, // Psalm 119:1-8 at 108 points
};

void BM_Commit1920BothPainted(benchmark::State &state)
{
    Projector &p = projector();
    VerseGroups &groups = p.core->groups();
    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        const CommitCase &c = commits[(n / 2) % std::size(commits)];
        state.PauseTiming();
        if (n % 2 == 0) {
            p.core->fonts().Cbwfsize.choose(c.sizeIndex);
            groups.select(0, { c.category, c.book, c.chapter, 0, 0 });
        }
        state.ResumeTiming();
        ms.push_back(timed([&] {
            groups.choose(0, VerseGroups::LastVerse, c.verses - 1 - (n & 1));
            p.paintBoth();
        }));
        betweenActions();
        ++n;
    }
    report(state, ms);
}
BENCHMARK(BM_Commit1920BothPainted)->Unit(benchmark::kMillisecond)->Iterations(240);

QImage photograph()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::darkGreen);
    painter.fillRect(photo.rect(), g);
    return photo;
}

// Wheel steps through Psalm 119 at 108 points, down to the end and back, every step
// (also those that bring new lines into view) timed; with and without a photograph.
void BM_ScrollStep1920BothPainted(benchmark::State &state)
{
    Projector &p = projector();
    p.core->fonts().Cbwfsize.choose(size108);
    p.core->groups().select(0, { 2, 1, 118, 0, 175 });
    p.labels().setBackground(p.labels().background(), state.range(0) ? photograph() : QImage());
    p.paintBoth();
    std::vector<double> ms;
    int direction = -1;
    for (auto _ : state) {
        const double top = p.labels().titles()[0].top;
        ms.push_back(timed([&] {
            p.core->passage().wheel(direction);
            p.paintBoth();
        }));
        betweenActions();
        if (p.labels().titles()[0].top == top)
            direction = -direction;
    }
    p.labels().setBackground(p.labels().background(), QImage());
    report(state, ms);
}
BENCHMARK(BM_ScrollStep1920BothPainted)
    ->ArgName("photograph")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

// Psalm 119 whole at the automatic size, painted; the font choices to change.
FontChoices &showPsalm119AtTheAutomaticSize(Projector &p)
{
    FontChoices &fonts = p.core->fonts();
    fonts.Cbwfsize.choose(0);
    p.core->groups().select(0, { 2, 1, 118, 0, 175 });
    p.paintBoth();
    return fonts;
}

// A font change and a spacing change at the automatic size, Psalm 119 whole.
void BM_FontChange1920AutomaticPsalm119(benchmark::State &state)
{
    Projector &p = projector();
    FontChoices &fonts = showPsalm119AtTheAutomaticSize(p);
    const int fontCount = fonts.Cbwfname.count();
    const int firstFont = fonts.Cbwfname.index();
    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        ms.push_back(timed([&] {
            if (n % 2 == 0 && fontCount > 1)
                fonts.Cbwfname.choose((firstFont + (n / 2) % 2) % fontCount);
            else
                fonts.Cbhj.choose((n / 2) % 2);
            p.paintBoth();
        }));
        betweenActions();
        ++n;
    }
    fonts.Cbwfname.choose(firstFont);
    fonts.Cbhj.choose(0);
    report(state, ms);
}
BENCHMARK(BM_FontChange1920AutomaticPsalm119)->Unit(benchmark::kMillisecond)->Iterations(60);

// The process's resident memory, MiB.
double residentMiB()
{
    return double(residentKiB()) / 1024;
}

// `count` fonts no benchmark of this run has shown yet, from the end of the list.
std::vector<int> freshFonts(const ChoiceList &fonts, int count)
{
    static int used = 0;
    std::vector<int> fresh;
    for (int font = fonts.count() - 1 - used; font > fonts.index() + 1 && int(fresh.size()) < count; --font)
        fresh.push_back(font);
    used += int(fresh.size());
    return fresh;
}

// The first change to each of seven more fonts not shown yet in this process, Psalm 119
// whole at the automatic size, from the end of the list. How the operator gets there: 0,
// jumping (every change is two entries or more away from the last, so nothing is
// prepared ahead); 1, choosing it in the open list after resting on it; 2, stepping
// through the list (Ctrl+S). Between changes the program waits for the operator for 200
// ms. Also what the process keeps resident once it has shown them.
void BM_FirstFontChange1920AutomaticPsalm119(benchmark::State &state)
{
    enum Way { Jumping, Pointing, Stepping };
    const Way way = Way(state.range(0));
    Projector &p = projector();
    FontChoices &fonts = showPsalm119AtTheAutomaticSize(p);
    const int firstFont = fonts.Cbwfname.index();
    const size_t changes = size_t(state.max_iterations);
    // Stepping starts with a jump and a first step that are not counted: a jump prepares
    // nothing.
    const size_t uncounted = way == Stepping ? 2 : 0;
    std::vector<int> fresh = freshFonts(fonts.Cbwfname, int(changes + uncounted));
    if (fresh.size() < changes + uncounted) {
        state.SkipWithError("not enough fonts that can show Chinese");
        return;
    }
    if (way == Jumping) {
        // Every other one, then those between: no change is one step from the last.
        std::vector<int> order;
        for (size_t i = 0; i < fresh.size(); i += 2)
            order.push_back(fresh[i]);
        for (size_t i = 1; i < fresh.size(); i += 2)
            order.push_back(fresh[i]);
        fresh = order;
    } else if (way == Stepping) {
        for (size_t i = 0; i < uncounted; ++i) {
            fonts.Cbwfname.choose(fresh[i]);
            p.paintBoth();
            waitForTheOperator(200);
        }
        fresh.erase(fresh.begin(), fresh.begin() + ptrdiff_t(uncounted));
    }
    std::vector<double> ms;
    const double residentBefore = residentMiB();
    size_t n = 0;
    for (auto _ : state) {
        const int font = fresh[n++];
        if (way == Pointing) {
            fonts.Cbwfname.pointAt(font);
            waitForTheOperator(200);
        }
        ms.push_back(timed([&] {
            fonts.Cbwfname.choose(font);
            p.paintBoth();
        }));
        if (qEnvironmentVariableIsSet("SORVEL_BENCH_DETAIL"))
            std::fprintf(stderr, "  %s: %.1f ms, CPU %.1f ms, resident %.1f MiB (glyphs %.1f MiB, %d filled)\n",
                qPrintable(fonts.Cbwfname.text()), ms.back(), cpuMs.back(), residentMiB(),
                double(GlyphCache::shared()->bytes()) / (1 << 20), GlyphCache::shared()->fills());
        waitForTheOperator(200);
    }
    state.counters["resident_before_mib"] = residentBefore;
    state.counters["resident_after_mib"] = residentMiB();
    fonts.Cbwfname.choose(firstFont);
    p.paintBoth();
    waitForTheOperator(200);
    report(state, ms);
}
BENCHMARK(BM_FirstFontChange1920AutomaticPsalm119)
    ->ArgName("way")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// The reading highlight moving on by one verse at 108 points, as the tracking tick does,
// through the window system's repaint of both (shown) surfaces.
void BM_HighlightNextVerse108(benchmark::State &state)
{
    Projector &p = projector();
    p.core->fonts().Cbwfsize.choose(size108);
    p.core->groups().select(0, { 2, 1, 118, 0, 7 });
    p.display->show();
    p.mirror->show();
    QApplication::processEvents();
    LabelModel &labels = p.labels();
    const HighlightStyle style = p.core->passage().highlightStyle();
    const LayoutState &layout = p.core->passage().layoutState();
    std::vector<double> ms;
    int verse = 0;
    for (auto _ : state) {
        const int previous = verse;
        verse = verse % std::max(1, labels.numCount()) + 1;
        ms.push_back(timed([&] {
            {
                LabelModel::Restyle restyle(labels);
                if (previous > 0)
                    restyle.clearAll(style.normalColor);
                verseHighlight::paintLabelVerse(restyle, layout, verse, style);
            }
            QApplication::processEvents();
        }));
    }
    p.display->hide();
    p.mirror->hide();
    report(state, ms);
}
BENCHMARK(BM_HighlightNextVerse108)->Unit(benchmark::kMillisecond)->Iterations(200);

// Filling one glyph not seen before (what a new automatic size costs per character):
// the characters of John 3:16, at the panel's and the projector's sizes, on this thread.
void BM_GlyphFill(benchmark::State &state)
{
    Projector &p = projector();
    const std::u32string text
        = QStringLiteral("神爱世人甚至将他的独生子赐给他们叫一切信他的不至灭亡反得永生").toStdU32String();
    GlyphCache::Face face { p.core->fonts().Cbwfname.text(), double(state.range(0)), false, false, 1, 96, 96,
        QPainter::Antialiasing | QPainter::TextAntialiasing };
    QImage mask;
    QPoint offset;
    size_t i = 0;
    for (auto _ : state) {
        GlyphCache::fill(face, text[i % text.size()], int(i / text.size()) % GlyphCache::subpixelSteps, mask, offset);
        ++i;
    }
}
BENCHMARK(BM_GlyphFill)->ArgName("pt")->Arg(27)->Arg(63)->Arg(126)->Unit(benchmark::kMicrosecond);

} // namespace
