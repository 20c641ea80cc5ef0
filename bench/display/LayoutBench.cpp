// Layout, scrolling and painting of the display area with real verses and a real font.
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
#include <QTextStream>

#include <benchmark/benchmark.h>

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

Passage psalm119()
{
    Passage passage;
    addGroup(passage, 0, QStringLiteral("诗篇119篇1－176节"), chapters().at({ 19, 119 }));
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

// A 1280 x 720 pixel display area with 5 % margins.
TextArea displayArea()
{
    TextArea area;
    area.displayWidth = area.innerWidth = twips::fromPixels(1280);
    area.displayHeight = area.innerHeight = twips::fromPixels(720);
    area.leftMargin = area.rightMargin = area.displayWidth * 0.05;
    area.topMargin = area.bottomMargin = area.displayHeight * 0.05;
    area.textWidth = area.displayWidth * 0.9;
    area.textHeight = area.displayHeight * 0.9;
    return area;
}

struct Display {
    explicit Display(int sizeIndex)
    {
        settings.sizeIndex = sizeIndex;
        settings.verseFont = settings.titleFont = QStringLiteral("Noto Sans CJK SC");
        settings.verseColor = Qt::white;
        settings.titleColor = Qt::yellow;
        settings.numberColor = Qt::cyan;
        model.background = QColor(0, 0, 96);
    }

    LayoutResult layOut(const Passage &passage) { return layout.PTsw(passage, area, settings, ReadingState {}); }

    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area = displayArea();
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
    bench.counters["pieces"] = display.model.lineCount;
}
BENCHMARK(BM_LayoutPsalm119Automatic)->Unit(benchmark::kMillisecond);

void BM_LayoutFourLongChapters(benchmark::State &bench)
{
    Display display(8); // 20 points
    const Passage passage = fourLongChapters();
    for (auto _ : bench)
        display.layOut(passage);
    bench.counters["numbers"] = display.model.numCount;
    bench.counters["pieces"] = display.model.lineCount;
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
        for (int i = 1; i <= display.model.lineCount; ++i)
            n += int(display.model.lines[i].caption.size());
        return n;
    }();
}
BENCHMARK(BM_PaintPsalm119)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
