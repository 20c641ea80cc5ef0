// Layout, scrolling and painting of the display area with real verses and a real font.
#include "display/DisplayArea.h"
#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LabelPainter.h"
#include "display/LayoutState.h"
#include "display/Passage.h"
#include "display/QtCellMetrics.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

namespace {

using Chapter = std::pair<int, int>; // book number, chapter

// Verse texts of a few chapters, read once from the verse table's source.
const std::map<Chapter, QStringList> &chapters()
{
    static const std::map<Chapter, QStringList> table = [] {
        const std::map<Chapter, QStringList> wanted
            = { { { 19, 119 }, {} }, { { 4, 7 }, {} }, { { 1, 24 }, {} }, { { 42, 1 }, {} } };
        std::map<Chapter, QStringList> found = wanted;
        QFile file(QStringLiteral(SORVEL_DATA_DIR "/cuv-simplified.tsv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return found;
        }
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char('\t'));
            if (fields.size() < 4)
                continue;
            auto it = found.find({ fields[0].toInt(), fields[1].toInt() });
            if (it != found.end())
                it->second << fields[3].trimmed();
        }
        return found;
    }();
    return table;
}

void addGroup(Passage &passage, int g, const QString &title, const QStringList &verses)
{
    const int t = passage.titleCount++;
    passage.titleCaption[t] = title;
    passage.groupOfTitle[t] = g;
    passage.titleOfGroup[g] = t;
    passage.groupShown[g] = true;
    passage.titleLastIndex[t] = int(verses.size()) - 1;
    for (int k = 0; k < verses.size(); ++k) {
        passage.verseText[t].push_back(verses[k]);
        passage.verseNumText[t].push_back(QString::number(k + 1));
        passage.titleTextLen[t] += int(verses[k].size()) + 1;
    }
}

// Psalm 119:1-verses.
Passage psalm119(int verses = 176)
{
    Passage passage;
    addGroup(passage, 0, QStringLiteral("诗篇119篇1－%1节").arg(verses), chapters().at({ 19, 119 }).mid(0, verses));
    return passage;
}

Passage fourLongChapters()
{
    Passage passage;
    addGroup(passage, 0, QStringLiteral("诗篇119篇"), chapters().at({ 19, 119 }));
    addGroup(passage, 1, QStringLiteral("民数记7章"), chapters().at({ 4, 7 }));
    addGroup(passage, 2, QStringLiteral("创世记24章"), chapters().at({ 1, 24 }));
    addGroup(passage, 3, QStringLiteral("路加福音1章"), chapters().at({ 42, 1 }));
    return passage;
}

// A display area of width x height pixels (1280 x 720 unless told) with 5 % margins.
TextArea displayArea(QSize pixels = QSize(1280, 720))
{
    TextArea area;
    area.displayWidth = area.innerWidth = twips::fromPixels(pixels.width());
    area.displayHeight = area.innerHeight = twips::fromPixels(pixels.height());
    area.leftMargin = area.rightMargin = area.displayWidth * 0.05;
    area.topMargin = area.bottomMargin = area.displayHeight * 0.05;
    area.textWidth = area.displayWidth * 0.9;
    area.textHeight = area.displayHeight * 0.9;
    return area;
}

struct Display {
    explicit Display(int sizeIndex, QSize pixels = QSize(1280, 720), double fontScale = 1.0)
        : area(displayArea(pixels))
    {
        settings.sizeIndex = sizeIndex;
        settings.fontScale = fontScale;
        settings.verseFont = settings.titleFont = QStringLiteral("Noto Sans CJK SC");
        settings.verseColor = Qt::white;
        settings.titleColor = Qt::yellow;
        settings.numberColor = Qt::cyan;
        model.setBackground(QColor(0, 0, 96), model.backgroundImage());
    }

    LayoutResult layOut(const Passage &passage) { return layout.PTsw(passage, area, settings, ReadingState {}); }

    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area;
    LayoutSettings settings;
};

void BM_LayoutPsalm119Automatic(benchmark::State &bench)
{
    Display display(0);
    const Passage passage = psalm119();
    LayoutResult result;
    for (auto _ : bench)
        result = display.layOut(passage);
    bench.counters["points"] = result.fontSize;
    bench.counters["pieces"] = display.model.lineCount();
}
BENCHMARK(BM_LayoutPsalm119Automatic)->Unit(benchmark::kMillisecond);

void BM_LayoutFourLongChapters(benchmark::State &bench)
{
    Display display(8); // 20 points
    const Passage passage = fourLongChapters();
    for (auto _ : bench)
        display.layOut(passage);
    bench.counters["numbers"] = display.model.numCount();
    bench.counters["pieces"] = display.model.lineCount();
}
BENCHMARK(BM_LayoutFourLongChapters)->Unit(benchmark::kMillisecond);

// One wheel step: move the labels and repaint the whole widget offscreen.
void BM_ScrollStepAndRepaint(benchmark::State &bench)
{
    Display display(12); // 28 points: the psalm runs far below the text area
    display.layOut(psalm119());
    DisplayArea widget(display.model);
    widget.resize(1280, 720);
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    double direction = -1;
    int steps = 0;
    for (auto _ : bench) {
        display.scrolling.ShiftLabels(direction * display.area.displayHeight / 20);
        widget.render(&image);
        if (++steps % 200 == 0)
            direction = -direction;
    }
}
BENCHMARK(BM_ScrollStepAndRepaint)->Unit(benchmark::kMillisecond);

void BM_PaintPsalm119(benchmark::State &bench)
{
    Display display(0);
    display.layOut(psalm119());
    DisplayArea widget(display.model);
    widget.resize(1280, 720);
    QImage image(widget.size(), QImage::Format_RGB32);
    for (auto _ : bench)
        widget.render(&image);
    bench.counters["glyphs"] = [&] {
        int n = 0;
        for (int i = 1; i <= display.model.lineCount(); ++i)
            n += int(display.model.lines()[i].caption.size());
        return n;
    }();
}
BENCHMARK(BM_PaintPsalm119)->Unit(benchmark::kMillisecond);

// The main window stretched over a 1920 x 1080 screen: a display area of 1650 x 920 pixels,
// fonts scaled by about 3.9, so 28 points become 108-point glyphs (144 pixels), far above
// the size the raster engine keeps in its glyph cache.
const QSize largeDisplay(1650, 920);
const double largeFontScale = twips::fromPixels(largeDisplay.width()) / 6400.0; // as the program scales

// A full repaint of the widget with nothing moved, as after a commit that kept the labels.
void BM_LargePaintPsalm119_1_40(benchmark::State &bench)
{
    Display display(12, largeDisplay, largeFontScale);
    const LayoutResult result = display.layOut(psalm119(40));
    DisplayArea widget(display.model);
    widget.resize(largeDisplay);
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    for (auto _ : bench)
        widget.render(&image);
    bench.counters["points"] = result.fontSize;
}
BENCHMARK(BM_LargePaintPsalm119_1_40)->Unit(benchmark::kMillisecond);

// The first paint after a layout with none of its glyphs kept yet.
void BM_LargeFirstPaintPsalm119_1_40(benchmark::State &bench)
{
    Display display(12, largeDisplay, largeFontScale);
    display.layOut(psalm119(40));
    QImage image(largeDisplay, QImage::Format_RGB32);
    int glyphs = 0;
    for (auto _ : bench) {
        // A cache of its own: every glyph is filled again.
        LabelPainter painter(std::make_shared<GlyphCache>());
        QPainter p(&image);
        painter.paint(p, display.model, QRectF(image.rect()));
        glyphs = painter.glyphCache().fills();
    }
    bench.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_LargeFirstPaintPsalm119_1_40)->Unit(benchmark::kMillisecond);

// A commit that alternates between verses 1-39 and 1-40: a new layout, then a full paint.
void BM_LargeLayoutAndPaintPsalm119_1_40(benchmark::State &bench)
{
    Display display(12, largeDisplay, largeFontScale);
    const Passage passages[2] = { psalm119(39), psalm119(40) };
    DisplayArea widget(display.model);
    widget.resize(largeDisplay);
    QImage image(widget.size(), QImage::Format_RGB32);
    int flip = 0;
    for (auto _ : bench) {
        display.layOut(passages[flip++ & 1]);
        widget.render(&image);
    }
}
BENCHMARK(BM_LargeLayoutAndPaintPsalm119_1_40)->Unit(benchmark::kMillisecond);

// One wheel step on the large display: move the labels by a twentieth of the display and
// repaint the whole widget.
void BM_LargeScrollStepPsalm119_1_40(benchmark::State &bench)
{
    Display display(12, largeDisplay, largeFontScale);
    display.layOut(psalm119(40));
    DisplayArea widget(display.model);
    widget.resize(largeDisplay);
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    double direction = -1;
    int steps = 0;
    double slowest = 0;
    int over4ms = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        display.scrolling.ShiftLabels(direction * display.area.displayHeight / 20);
        widget.render(&image);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        over4ms += ms > 4 ? 1 : 0;
        if (++steps % 200 == 0)
            direction = -direction;
    }
    // Steps that bring new lines in render their pictures.
    bench.counters["slowestMs"] = slowest;
    bench.counters["stepsOver4ms"] = over4ms;
    bench.counters["steps"] = steps;
}
BENCHMARK(BM_LargeScrollStepPsalm119_1_40)->Unit(benchmark::kMillisecond);

// Memory of the large glyphs: the whole psalm at 36 points (139-point glyphs) on the
// large display, scrolled from its first line to its last step by step and again. Reports
// what one screen takes and the most the painter ever kept.
void BM_LargeScrollThroughPsalm119At36(benchmark::State &bench)
{
    Display display(16, largeDisplay, largeFontScale);
    const LayoutResult result = display.layOut(psalm119());
    QImage image(largeDisplay, QImage::Format_RGB32);
    LabelPainter painter;
    auto paint = [&] {
        QPainter p(&image);
        painter.paint(p, display.model, QRectF(image.rect()));
    };
    paint();
    const qint64 oneScreen = painter.glyphCache().bytes();
    const int oneScreenGlyphs = painter.glyphCache().count();
    const double step = display.area.displayHeight / 20;
    const double firstTop = display.model.titles()[0].top;
    qint64 peak = oneScreen;
    for (auto _ : bench) {
        if (display.model.lines()[display.model.lineCount()].bottom() > display.area.displayHeight / 2)
            display.scrolling.ShiftLabels(-step);
        else
            display.scrolling.ShiftLabels(firstTop - display.model.titles()[0].top);
        paint();
        peak = std::max(peak, painter.glyphCache().bytes());
        QCoreApplication::processEvents(); // the window's thread idle between steps
    }
    constexpr double mib = 1024.0 * 1024.0;
    bench.counters["points"] = result.fontSize;
    bench.counters["screenMiB"] = double(oneScreen) / mib;
    bench.counters["screenGlyphs"] = oneScreenGlyphs;
    bench.counters["peakMiB"] = double(peak) / mib;
    bench.counters["fills"] = painter.glyphCache().fills();
}
BENCHMARK(BM_LargeScrollThroughPsalm119At36)->Unit(benchmark::kMillisecond)->Iterations(3000);

} // namespace
