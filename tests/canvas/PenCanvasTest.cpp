/*
 * Feeds pointer events to the canvas without any overlay and checks three results: the ink in its
 * image, the preview offered while a button is held, and the signals it sends. A press picks the
 * tool from the modifiers, moves update the preview or add ink, and the release ends the stroke.
 * Most samples are taken in pairs, one just inside the expected ink and one just outside, so that
 * both a missing and a spilled stroke are caught.
 */
#include "CanvasFixture.h"

#include <QImage>

#include <cmath>

// Strokes run through pixel centres: a pointer at pixel (x, y) draws at (x + 0.5, y + 0.5).
using Kind = StrokePreview::Kind;

// The pointer first goes to (300, 60) and then turns away. A line tool must forget that detour,
// and only the ends at press and release may decide the ink.
TEST_F(CanvasFixture, AltDragDrawsOneLineFromPressToReleaseWithAFollowingPreview)
{
    press({ 50, 50 }, Qt::AltModifier);
    moveTo({ 300, 60 });
    EXPECT_EQ(canvas.preview().kind, Kind::Line);
    // The half pixel moves the ends to (50.5, 50.5) and (300.5, 60.5), the centres of the pixels
    // named.
    EXPECT_EQ(canvas.preview().line, QLineF(50, 50, 300, 60).translated(0.5, 0.5));
    moveTo({ 250, 150 });
    EXPECT_EQ(canvas.preview().line, QLineF(50, 50, 250, 150).translated(0.5, 0.5));
    EXPECT_TRUE(isCanvas(150, 100)) << "the preview is not ink";
    release({ 250, 150 });

    EXPECT_FALSE(canvas.preview().visible());
    EXPECT_TRUE(is(50, 50, PenColour::Red));
    EXPECT_TRUE(is(150, 100, PenColour::Red));
    EXPECT_TRUE(is(250, 150, PenColour::Red));
    // (175, 55) is the middle of the first preview line, which would show here if moves left ink.
    EXPECT_TRUE(isCanvas(175, 55)) << "the pointer's way is not drawn";
    // Six pixels below the line's middle, well beyond half of the 3-pixel pen.
    EXPECT_TRUE(isCanvas(150, 106));
}

// The pointer goes to the upper left of the press and then to the lower right. The rectangle must
// keep a positive size both ways, with the press point as the fixed corner.
TEST_F(CanvasFixture, ShiftRectangleSpansPressPointAndPointerBothWays)
{
    press({ 200, 150 }, Qt::ShiftModifier);
    moveTo({ 100, 80 });
    EXPECT_EQ(canvas.preview().kind, Kind::Rectangle);
    // From (200, 150) back to (100, 80): the corner is the smaller x and y, the size 100 x 70.
    EXPECT_EQ(canvas.preview().rect, QRectF(100, 80, 100, 70).translated(0.5, 0.5));
    moveTo({ 300, 250 });
    EXPECT_EQ(canvas.preview().rect, QRectF(200, 150, 100, 100).translated(0.5, 0.5));
    release({ 300, 250 });

    EXPECT_FALSE(canvas.preview().visible());
    for (auto [x, y] : { std::pair { 200, 150 }, { 300, 150 }, { 200, 250 }, { 300, 250 }, { 250, 150 }, { 300, 200 } })
        EXPECT_TRUE(is(x, y, PenColour::Red)) << x << "," << y;
    EXPECT_TRUE(isCanvas(250, 200)) << "an outline, not filled";
    EXPECT_TRUE(isCanvas(100, 80)) << "the earlier preview leaves nothing";
    // On the lower side of the earlier rectangle, between x = 100 and 200.
    EXPECT_TRUE(isCanvas(150, 150));
    EXPECT_TRUE(isCanvas(305, 200));
}

// The offsets are chosen for whole radii: 30 and 40 give 50, and 60 and 80 give 100. The release
// lies farther out than the last move, so its own position must set the final radius.
TEST_F(CanvasFixture, CtrlCircleIsCentredOnThePressWithTheDistanceAsRadius)
{
    press({ 200, 150 }, Qt::ControlModifier);
    moveTo({ 230, 190 }); // 50 away
    EXPECT_EQ(canvas.preview().kind, Kind::Circle);
    // A radius of 50 around (200, 150) gives a box from (150, 100), 100 on each side.
    EXPECT_EQ(canvas.preview().rect, QRectF(150, 100, 100, 100).translated(0.5, 0.5));
    release({ 260, 230 }); // 100 away

    EXPECT_FALSE(canvas.preview().visible());
    EXPECT_TRUE(is(300, 150, PenColour::Red));
    EXPECT_TRUE(is(100, 150, PenColour::Red));
    EXPECT_TRUE(is(200, 250, PenColour::Red));
    // The point at 45 degrees: 100 × 0.707 is about 71 in both directions.
    EXPECT_TRUE(is(200 + 71, 150 + 71, PenColour::Red));
    EXPECT_TRUE(isCanvas(200, 150));
    EXPECT_TRUE(isCanvas(250, 150)) << "the preview's radius is not drawn";
    EXPECT_TRUE(isCanvas(305, 150));
}

TEST_F(CanvasFixture, FreehandFollowsThePointerWithRoundCapsAndAStillClickDrawsNothing)
{
    const QImage before = canvas.image();
    // The move goes to the point already pressed, so the segment has no length; even a round cap
    // must not leave a dot.
    drag({ { 100, 100 }, { 100, 100 } });
    EXPECT_EQ(canvas.image(), before);

    canvas.SelectPenWidth(5); // 16 pixels
    drag({ { 100, 100 }, { 150, 120 }, { 200, 100 } });
    EXPECT_FALSE(canvas.preview().visible());
    EXPECT_TRUE(is(150, 120, PenColour::Red));
    // Seven pixels before the start, within the 8 that half of the 16-pixel pen reaches.
    EXPECT_TRUE(is(93, 100, PenColour::Red)) << "round cap beyond the first point";
    EXPECT_TRUE(is(150, 126, PenColour::Red)) << "round join at the bend";
    // Straight between the two ends but 20 pixels above the bend, so a stroke that skipped the
    // middle point would show here.
    EXPECT_TRUE(isCanvas(150, 100));
}

// Two or three modifiers together select no tool, not even freehand. All four combinations run on
// one canvas, so the single comparison at the end covers them together.
TEST_F(CanvasFixture, OtherModifierCombinationsDrawNothingAndShowNothing)
{
    const QImage before = canvas.image();
    for (Qt::KeyboardModifiers mods : { Qt::ShiftModifier | Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier,
             Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier }) {
        press({ 50, 50 }, mods);
        EXPECT_FALSE(canvas.preview().visible());
        moveTo({ 150, 150 });
        release({ 250, 150 });
    }
    EXPECT_EQ(canvas.image(), before);
}

// With a pen, Shift and Ctrl would give an outline and no ink along the way. Here both must rub
// out a band down x = 100, across the red stroke at y = 100.
TEST_F(CanvasFixture, EraserIgnoresModifiersAndItsFootprintFollowsThePointer)
{
    drag({ { 20, 100 }, { 380, 100 } });
    ASSERT_TRUE(is(200, 100, PenColour::Red));
    canvas.ToggleEraser();
    EXPECT_EQ(canvas.cursorName(), QStringLiteral("eraser"));

    for (Qt::KeyboardModifiers mods : { Qt::ShiftModifier, Qt::ControlModifier }) {
        press({ 100, 60 }, mods);
        // The footprint is there from the press on, before any move.
        EXPECT_EQ(canvas.preview().kind, Kind::Footprint);
        moveTo({ 100, 140 });
        EXPECT_EQ(canvas.preview().rect.center(), QPointF(100.5, 140.5));
        EXPECT_GE(canvas.preview().rect.width(), 24) << "covers the 8 x 3 pixel band";
        release({ 100, 140 });
        EXPECT_FALSE(canvas.preview().visible());
    }
    EXPECT_TRUE(isCanvas(100, 100));
    // The band is 3 × 8 = 24 pixels wide, 12 to each side: x = 110 is inside it and x = 115 keeps
    // its ink.
    EXPECT_TRUE(isCanvas(110, 100)) << "12 pixels either side of the eraser's path";
    EXPECT_TRUE(is(115, 100, PenColour::Red));
    EXPECT_TRUE(is(200, 100, PenColour::Red));
}

TEST_F(CanvasFixture, ChoosingAColourEndsTheEraser)
{
    canvas.ToggleEraser();
    canvas.SelectPenColor(PenColour::Green);
    EXPECT_FALSE(canvas.erasing());
    EXPECT_EQ(canvas.cursorName(), QStringLiteral("green"));
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_TRUE(is(150, 100, PenColour::Green));
    // One pixel from the middle is within the 1.5 that half the pen covers; four pixels away is
    // not.
    EXPECT_TRUE(is(150, 101, PenColour::Green));
    EXPECT_TRUE(isCanvas(150, 104)) << "the normal 3-pixel width";
}

// The second toggle must bring back yellow, the colour chosen before the eraser, not the red a new
// canvas starts with.
TEST_F(CanvasFixture, LeavingTheEraserReturnsToThePenColour)
{
    canvas.SelectPenColor(PenColour::Yellow);
    canvas.ToggleEraser();
    canvas.ToggleEraser();
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_TRUE(is(150, 100, PenColour::Yellow));
}

// The eraser rubs out in the canvas's present colour: after a switch to white it must not
// paint black stripes.
TEST_F(CanvasFixture, CanvasColourSwitchWhileErasingKeepsErasing)
{
    canvas.ToggleEraser();
    canvas.ToggleCanvasColor();
    ASSERT_TRUE(canvas.canvasWhite());
    EXPECT_TRUE(canvas.erasing());
    EXPECT_EQ(at(0, 0), QColor(Qt::white)) << "the switch clears to the new colour";
    // There is nothing to rub out on the fresh white canvas, so the stroke has to leave white as
    // it was; an eraser still holding the old colour would show.
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_EQ(at(150, 100), QColor(Qt::white));

    canvas.ToggleEraser();
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_TRUE(is(150, 100, PenColour::Red)) << "the pen colour from before the eraser";
}

TEST_F(CanvasFixture, Width16EraserRubsOutA128PixelBand)
{
    canvas.SelectPenWidth(5);
    // Strokes 16 pixels thick every 8 pixels overlap into one solid red block from about y = 92 to
    // 268, taller than the eraser's band. The two checks that follow make sure the block is there
    // before it is erased.
    for (int y = 100; y <= 260; y += 8)
        drag({ { 10, double(y) }, { 390, double(y) } });
    ASSERT_TRUE(is(200, 94, PenColour::Red));
    ASSERT_TRUE(is(200, 266, PenColour::Red));

    canvas.ToggleEraser();
    drag({ { 100, 180 }, { 300, 180 } });
    // 16 × 8 = 128, so the eraser reaches 64 to each side of y = 180: 63 away is clear and 66 away
    // is still red.
    EXPECT_TRUE(isCanvas(200, 180 - 63));
    EXPECT_TRUE(isCanvas(200, 180 + 63));
    EXPECT_TRUE(is(200, 180 - 66, PenColour::Red));
    EXPECT_TRUE(is(200, 180 + 66, PenColour::Red));
    // The path starts at x = 100, yet ink 63 pixels before it goes too.
    EXPECT_TRUE(isCanvas(100 - 63, 180)) << "round ends";
}

// The right button asks for the menu even with Alt held, which would start a line with the left
// one. The middle button does nothing at all, so the count stays at one for both gestures.
TEST_F(CanvasFixture, RightClickOpensTheMenuAndDrawsNothing)
{
    QSignalSpy menu(&canvas, &PenCanvas::contextMenuRequested);
    const QImage before = canvas.image();
    press({ 100, 100 }, Qt::AltModifier, Qt::RightButton);
    moveTo({ 200, 200 }, Qt::RightButton);
    release({ 200, 200 }, Qt::RightButton);
    press({ 100, 100 }, {}, Qt::MiddleButton);
    moveTo({ 200, 200 }, Qt::MiddleButton);
    release({ 200, 200 }, Qt::MiddleButton);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(canvas.image(), before);
    EXPECT_FALSE(canvas.preview().visible());
}

TEST_F(CanvasFixture, EachSegmentRepaintsOnlyItsBoundingRectangle)
{
    QSignalSpy dirty(&canvas, &PenCanvas::changed);
    // Only the two moves add ink. The press has no segment yet, and the release is at the point
    // already reached.
    press({ 100, 100 });
    moveTo({ 110, 104 });
    moveTo({ 118, 100 });
    release({ 118, 100 });
    ASSERT_EQ(dirty.count(), 2);
    const QRect first = dirty[0][0].toRect(), second = dirty[1][0].toRect();
    // The segment from (100, 100) to (110, 104) plus about two pixels for the pen must lie inside.
    // The upper bound on the area then rules out a repaint of the whole canvas.
    EXPECT_TRUE(first.contains(QRect(98, 98, 14, 8)));
    EXPECT_LE(first.width() * first.height(), 20 * 14);
    EXPECT_TRUE(second.contains(QRect(108, 98, 12, 8)));
    EXPECT_LE(second.width() * second.height(), 20 * 14);
}

TEST_F(CanvasFixture, DrawingSurvivesHidingAndResizingAndGoesOnClear)
{
    QSignalSpy committed(&canvas, &PenCanvas::imageCommitted);
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_EQ(committed.count(), 1) << "the second screen copies on release";
    canvas.ToggleCanvas();
    EXPECT_EQ(committed.count(), 2) << "and on closing";
    EXPECT_FALSE(canvas.shown());
    canvas.ToggleCanvas();
    // Wider but lower than before: the old ink must stay in place, and the new strip on the right
    // must come up in the canvas colour.
    canvas.setSizeTwips(twips::fromPixels(600), twips::fromPixels(200));
    EXPECT_EQ(canvas.pixelSize(), QSize(600, 200));
    EXPECT_TRUE(is(150, 100, PenColour::Red));
    EXPECT_TRUE(isCanvas(500, 100));
    canvas.ClearCanvas();
    EXPECT_TRUE(isCanvas(150, 100));
    // Showing, resizing and clearing together have added one signal to the two before.
    EXPECT_EQ(committed.count(), 3);
}

// Ink drawn in a large display (full screen) is still there when the display shrinks and
// grows again (normal window, then full screen): the drawing keeps the largest size the
// canvas has had; the smaller canvas shows its top-left part.
TEST_F(CanvasFixture, InkSurvivesTheDisplayShrinkingAndGrowingAgain)
{
    canvas.setSizeTwips(twips::fromPixels(1000), twips::fromPixels(700));
    drag({ { 50, 100 }, { 900, 100 } });
    // This stroke lies outside the small canvas in both directions, the other one just at its
    // right end.
    drag({ { 800, 600 }, { 800, 650 } });
    canvas.setSizeTwips(twips::fromPixels(400), twips::fromPixels(300));
    EXPECT_EQ(canvas.pixelSize(), QSize(400, 300));
    EXPECT_TRUE(is(150, 100, PenColour::Red));
    canvas.setSizeTwips(twips::fromPixels(1000), twips::fromPixels(700));
    EXPECT_TRUE(is(850, 100, PenColour::Red)) << "the stroke's far end is back";
    EXPECT_TRUE(is(800, 620, PenColour::Red));
    EXPECT_TRUE(isCanvas(850, 300));

    canvas.setSizeTwips(twips::fromPixels(400), twips::fromPixels(300));
    // Cleared while small, with most of the ink outside the visible part.
    canvas.ClearCanvas();
    canvas.setSizeTwips(twips::fromPixels(1000), twips::fromPixels(700));
    EXPECT_TRUE(isCanvas(850, 100)) << "clearing wipes the hidden part too";
    EXPECT_TRUE(isCanvas(800, 620));
}

// The image can still be read while the canvas is hidden, so the comparison shows that the strokes
// were dropped rather than merely unseen.
TEST_F(CanvasFixture, AHiddenCanvasTakesNoStrokes)
{
    canvas.ToggleCanvas();
    const QImage before = canvas.image();
    drag({ { 50, 100 }, { 250, 100 } });
    EXPECT_EQ(canvas.image(), before);
}
