// Drawing on the pen canvas: pointer moves at 1000 a second, repainted at 60 frames a second
// on a projector-sized display (1650 x 920 pixels).
#include "canvas/CanvasOverlay.h"
#include "canvas/PenCanvas.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const QSize displaySize(1650, 920);

// The pointer's way: a loose scribble over the display, one point per millisecond at a
// brisk hand's speed (about 1.2 pixels a move).
QPointF pointerAt(int step)
{
    const double t = step / 1000.0;
    return { 825 + 600 * std::sin(0.7 * t) * std::cos(0.23 * t), 460 + 330 * std::sin(1.1 * t) };
}

QPointF toTwips(QPointF px)
{
    return { twips::fromPixels(px.x()), twips::fromPixels(px.y()) };
}

struct Setup {
    explicit Setup(int widthIndex)
    {
        twips::setLogicalDpi(96);
        display.resize(displaySize);
        canvas.ToggleCanvas();
        canvas.SelectPenWidth(widthIndex);
        canvas.press(toTwips(pointerAt(0)), Qt::LeftButton, {});
        QObject::connect(&canvas, &PenCanvas::changed, [this](const QRect &rect) {
            dirty += rect;
            dirtyPixels += double(rect.width()) * rect.height();
            ++segments;
        });
        // The canvas is on screen before the first stroke: its opening paint (the widget's
        // first, which also polishes it) is not part of drawing.
        QImage screen(displaySize, QImage::Format_RGB32);
        const auto start = std::chrono::steady_clock::now();
        overlay.render(&screen);
        firstPaintMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    QWidget display;
    PenCanvas canvas;
    CanvasOverlay overlay { canvas, &display, QString() };
    double firstPaintMs = 0;
    QRegion dirty;
    double dirtyPixels = 0;
    long segments = 0;
    int step = 0;
};

// The canvas alone: one pointer move (one freehand segment drawn into the image).
void BM_FreehandMove(benchmark::State &bench)
{
    Setup s(int(bench.range(0)));
    for (auto _ : bench)
        s.canvas.move(toTwips(pointerAt(++s.step)), Qt::LeftButton);
    bench.counters["width"] = s.canvas.penWidth();
    bench.counters["dirtyPxPerSegment"] = s.dirtyPixels / std::max(1L, s.segments);
}
BENCHMARK(BM_FreehandMove)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// One frame at 60 frames a second while the pointer moves 1000 times a second: 17 moves,
// then the overlay repaints what they touched (as the window system would, from the
// pending update region). Arguments: pen width item, pointer speed (1 is about 1.2 pixels
// a move, 8 a fast sweep of about 10).
void BM_FrameOf17Moves(benchmark::State &bench)
{
    Setup s(int(bench.range(0)));
    const int speed = int(bench.range(1));
    long over16 = 0;
    QImage screen(displaySize, QImage::Format_RGB32);
    double slowest = 0, regionPixels = 0;
    long frames = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        s.dirty = QRegion();
        for (int i = 0; i < 17; ++i)
            s.canvas.move(toTwips(pointerAt(s.step += speed)), Qt::LeftButton);
        s.overlay.render(&screen, s.dirty.boundingRect().topLeft(), s.dirty);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        over16 += ms > 16 ? 1 : 0;
        for (const QRect &r : s.dirty)
            regionPixels += double(r.width()) * r.height();
        ++frames;
    }
    bench.counters["width"] = s.canvas.penWidth();
    bench.counters["slowestMs"] = slowest;
    bench.counters["framesOver16ms"] = over16;
    bench.counters["frames"] = frames;
    bench.counters["repaintPxPerFrame"] = regionPixels / std::max(1L, frames);
    bench.counters["displayPx"] = double(displaySize.width()) * displaySize.height();
}
BENCHMARK(BM_FrameOf17Moves)->Args({ 2, 1 })->Args({ 5, 1 })->Args({ 5, 8 })->Unit(benchmark::kMillisecond);

// The same frame with the eraser at its widest (128 pixels) and its footprint marker.
void BM_EraserFrameOf17Moves(benchmark::State &bench)
{
    Setup s(5);
    s.canvas.release(toTwips(pointerAt(s.step)), Qt::LeftButton);
    s.canvas.ToggleEraser();
    s.canvas.press(toTwips(pointerAt(s.step)), Qt::LeftButton, {});
    QImage screen(displaySize, QImage::Format_RGB32);
    double slowest = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        s.dirty = QRegion();
        for (int i = 0; i < 17; ++i)
            s.canvas.move(toTwips(pointerAt(++s.step)), Qt::LeftButton);
        s.overlay.render(&screen, s.dirty.boundingRect().topLeft(), s.dirty);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
    }
    bench.counters["slowestMs"] = slowest;
}
BENCHMARK(BM_EraserFrameOf17Moves)->Unit(benchmark::kMillisecond);

// The full-canvas repaint after a clear or a colour switch, for comparison.
void BM_FullRepaint(benchmark::State &bench)
{
    Setup s(2);
    QImage screen(displaySize, QImage::Format_RGB32);
    for (auto _ : bench)
        s.overlay.render(&screen);
    bench.counters["firstPaintMs"] = s.firstPaintMs;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

} // namespace
