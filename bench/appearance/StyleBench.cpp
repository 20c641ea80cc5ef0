// Styling the display: a font or size change on Psalm 119, scrolling over a large
// background photograph, and the cost of the line-breaking rules in PTsw.
#include "appearance/BackgroundPicture.h"
#include "display/DisplayArea.h"
#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/Passage.h"
#include "display/QtCellMetrics.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Lays the psalm out and paints it without a main window or database. psalm119() reads the verses
// from a tab-separated file into a Passage, and Display joins the label model, layout state,
// metrics and scrolling that PTsw works with. The benchmarks that paint put a DisplayArea over the
// same label model, so a render after layOut() or ShiftLabels() shows the new state with nothing
// handed over. Each benchmark builds its own Display, so no settings or scroll position pass from
// one to another.
Passage psalm119()
{
    Passage passage;
    QFile file(QStringLiteral(SORVEL_DATA_DIR "/cuv-simplified.tsv"));
    // On failure the passage goes back as constructed, without title or verses, and the callers
    // carry on with it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return passage;
    QTextStream in(&file);
    passage.titleCount = 1;
    passage.titleCaption[0] = QStringLiteral("诗篇119篇");
    passage.groupShown[0] = true;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // A row needs at least four fields: book, chapter, verse number and text. Shorter rows are
        // passed over before fields[0] and fields[1] are read.
        if (fields.size() < 4 || fields[0] != QLatin1String("19") || fields[1] != QLatin1String("119"))
            continue;
        passage.verseText[0].push_back(fields[3].trimmed());
        passage.verseNumText[0].push_back(fields[2]);
        // Each verse adds its trimmed length plus one, so a verse of 20 characters adds 21. The
        // trimming must match the text stored above.
        passage.titleTextLen[0] += int(fields[3].trimmed().size()) + 1;
    }
    // An index, not a count: 176 verses give 175, and no verses give -1.
    passage.titleLastIndex[0] = int(passage.verseText[0].size()) - 1;
    return passage;
}

// Members are built in the order declared, so `model`, `state` and `metrics` must stay above
// `scrolling` and `layout`, which are constructed from them.
struct Display {
    explicit Display(int sizeIndex, bool rules = true)
    {
        area.displayWidth = area.innerWidth = twips::fromPixels(1280);
        area.displayHeight = area.innerHeight = twips::fromPixels(720);
        // A margin of 3 % before the text and a text size of 94 % leave 3 % after it: of 1280
        // pixels about 38 are margin and 1203 text, of 720 about 22 and 677.
        area.leftMargin = area.displayWidth * 0.03;
        area.topMargin = area.displayHeight * 0.03;
        area.textWidth = area.displayWidth * 0.94;
        area.textHeight = area.displayHeight * 0.94;
        settings.sizeIndex = sizeIndex;
        settings.verseFont = settings.titleFont = QStringLiteral("Noto Sans CJK SC");
        settings.verseColor = Qt::white;
        settings.titleColor = Qt::yellow;
        settings.numberColor = Qt::cyan;
        settings.lineBreakRules = rules;
        // Changes the colour only; the model's present image is handed back to it.
        model.setBackground(QColor(0, 0, 96), model.backgroundImage());
    }
    // Reads `area` and `settings` afresh at every call, so a benchmark changes a field and calls
    // this again.
    LayoutResult layOut(const Passage &passage) { return layout.PTsw(passage, area, settings, ReadingState {}); }

    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area;
    LayoutSettings settings;
};

// A size change (alternating 28 and 30 points) or a font change: lay the psalm out again
// and paint the display area.
void BM_SizeChangeRelayoutAndRepaint(benchmark::State &bench)
{
    Display display(12);
    const Passage passage = psalm119();
    DisplayArea widget(display.model);
    // The same 1280 x 720 pixels that Display turns into twips for its area; the two must change
    // together.
    widget.resize(1280, 720);
    QImage image(widget.size(), QImage::Format_RGB32);
    int flip = 0;
    for (auto _ : bench) {
        // Indexes 12 and 13 take turns, so no round lays the psalm out at the size of the round
        // before.
        display.settings.sizeIndex = 12 + (flip++ & 1);
        display.layOut(passage);
        widget.render(&image);
    }
}
BENCHMARK(BM_SizeChangeRelayoutAndRepaint)->Unit(benchmark::kMillisecond);

void BM_AutomaticSizeRelayoutAndRepaint(benchmark::State &bench)
{
    Display display(0);
    const Passage passage = psalm119();
    DisplayArea widget(display.model);
    widget.resize(1280, 720);
    QImage image(widget.size(), QImage::Format_RGB32);
    int flip = 0;
    for (auto _ : bench) {
        // The size index stays 0, automatic, so the spacing is switched between 0 and 1 to give
        // each layout a new input.
        display.settings.spacingIndex = flip++ & 1;
        display.layOut(passage);
        widget.render(&image);
    }
}
BENCHMARK(BM_AutomaticSizeRelayoutAndRepaint)->Unit(benchmark::kMillisecond);

// A 4000 x 3000 photograph behind the psalm: each wheel step moves the labels and repaints
// the whole widget; the picture is scaled once, on the first paint.
void BM_ScrollStepOverLargePicture(benchmark::State &bench)
{
    QTemporaryDir dir;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    {
        // The painter lives in its own block because it must be finished with the image before the
        // image is saved.
        QPainter p(&photo);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::darkGreen);
        p.fillRect(photo.rect(), g);
    }
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(path, "JPG", 90);

    Display display(12);
    display.layOut(psalm119());
    const auto decodeStart = std::chrono::steady_clock::now();
    // Argument 0 skips the decoding and runs over the plain colour, as the measure to compare the
    // picture with; `decodeMs` is then close to zero.
    if (bench.range(0))
        display.model.setBackground(display.model.background(), BackgroundPicture::decode(path));
    const double decodeMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - decodeStart).count();
    DisplayArea widget(display.model);
    widget.resize(1280, 720);
    QImage image(widget.size(), QImage::Format_RGB32);
    // This first paint stands outside the loop so that scaling the picture does not count as a
    // scroll step.
    widget.render(&image);
    double direction = -1;
    int steps = 0;
    double slowest = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        // One step is a twentieth of the display height, 36 of 720 pixels; the first steps are
        // negative.
        display.scrolling.ShiftLabels(direction * display.area.displayHeight / 20);
        widget.render(&image);
        slowest = std::max(
            slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Turns round after every 200 steps, 7200 pixels of requested movement, so a long run
        // swings to and fro instead of heading one way for good.
        if (++steps % 200 == 0)
            direction = -direction;
    }
    bench.counters["decodeMsOffUiThread"] = decodeMs;
    bench.counters["slowestMs"] = slowest;
}
BENCHMARK(BM_ScrollStepOverLargePicture)->ArgName("picture")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// PTsw alone, with and without the line-breaking rules.
void BM_PTswPsalm119(benchmark::State &bench)
{
    const bool rules = bench.range(0) != 0;
    const int sizeIndex = int(bench.range(1));
    Display display(sizeIndex, rules);
    const Passage passage = psalm119();
    // Declared outside the loop so that the last layout's font size can still be reported after
    // it.
    LayoutResult result;
    for (auto _ : bench)
        result = display.layOut(passage);
    bench.counters["pieces"] = display.model.lineCount();
    bench.counters["points"] = result.fontSize;
}
// Each pair is rules, then size index: the rules off and on at index 12, then off and on at the
// automatic size.
BENCHMARK(BM_PTswPsalm119)
    ->ArgNames({ "rules", "size" })
    ->Args({ 0, 12 })
    ->Args({ 1, 12 })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Unit(benchmark::kMicrosecond);

} // namespace
