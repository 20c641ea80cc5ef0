/*
 * Gives the canvas tests a pen canvas that is already shown and lets them speak in pixels. Pointer
 * positions pass through tw() into twips before they reach the canvas, and colours are read
 * straight from its image by pixel. The canvas is a member, so a test starts without the ink of
 * another.
 */
#pragma once

#include "canvas/PenCanvas.h"
#include "platform/Twips.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>

// A shown 400 x 300 pixel canvas at 96 dpi (15 twips a pixel), driven in pixels.
class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture()
    {
        // The dpi comes first because fromPixels() depends on it: 400 pixels become 6000 twips.
        twips::setLogicalDpi(96);
        canvas.setSizeTwips(twips::fromPixels(400), twips::fromPixels(300));
        canvas.ToggleCanvas();
    }

    static QPointF tw(QPointF px) { return { twips::fromPixels(px.x()), twips::fromPixels(px.y()) }; }

    void press(QPointF px, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        canvas.press(tw(px), button, mods);
    }
    void moveTo(QPointF px, Qt::MouseButtons buttons = Qt::LeftButton) { canvas.move(tw(px), buttons); }
    void release(QPointF px, Qt::MouseButton button = Qt::LeftButton) { canvas.release(tw(px), button); }

    // Press at the first point, pass every other point, release at the last.
    void drag(std::initializer_list<QPointF> points, Qt::KeyboardModifiers mods = {})
    {
        // The list needs at least one point, since the first is read unconditionally.
        auto it = points.begin();
        press(*it, mods);
        for (++it; it != points.end(); ++it)
            moveTo(*it);
        release(*(points.end() - 1));
    }

    QColor at(int x, int y) const { return canvas.image().pixelColor(x, y); }
    bool is(int x, int y, PenColour colour) const { return at(x, y) == penpalette::qcolor(colour); }
    bool isCanvas(int x, int y) const { return at(x, y) == penpalette::qcolor(canvas.canvasColor()); }

    PenCanvas canvas;
};
