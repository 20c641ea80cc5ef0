/*
 * Drives the canvas through real widgets and judges it by what reaches the screen. A test calls
 * showAt() first, which lays out a passage, builds the overlay and shows the display; then mouse
 * events are sent to the overlay or the display, and pixels are read from a grab of the display
 * with everything on it. The canvas holds tool, colour and ink, while the commands and the overlay
 * both work on that same canvas. Since send() looks at the overlay, no pointer helper may run
 * before showAt().
 */
#include "../display/PassageBuilder.h"

#include "canvas/CanvasCommands.h"
#include "canvas/CanvasOverlay.h"
#include "canvas/IconFile.h"
#include "canvas/PenCanvas.h"
#include "canvas/PenPalette.h"
#include "data/Script.h"
#include "display/DisplayArea.h"
#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/QtCellMetrics.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QStringList psalm23 = {
    QStringLiteral("（大卫的诗。）耶和华是我的牧者，我必不致缺乏。"),
    QStringLiteral("他使我躺卧在青草地上，领我在可安歇的水边。"),
    QStringLiteral("他使我的灵魂苏醒，为自己的名引导我走义路。"),
    QStringLiteral("我虽然行过死荫的幽谷，也不怕遭害，因为你与我同在；你的杖，你的竿，都安慰我。"),
};

const QString imageFolder = QStringLiteral(SORVEL_PROGRAM_DIR "/image");

// The real display area with Psalm 23 on it and the canvas overlay above it.
class CanvasWidgetTest : public ::testing::Test {
protected:
    CanvasWidgetTest() { twips::setLogicalDpi(96); }

    // May be called again within one test. A new overlay is then built before the old one is
    // destroyed, so a caller that wants just one on the display resets the old one first.
    void showAt(QSize pixels, const QString &folder = imageFolder)
    {
        area.displayWidth = area.innerWidth = twips::fromPixels(pixels.width());
        area.displayHeight = area.innerHeight = twips::fromPixels(pixels.height());
        // A twentieth on each side leaves nine tenths for the text: at 640 pixels wide the margins
        // are 32 each and the text gets 576.
        area.topMargin = area.bottomMargin = twips::fromPixels(pixels.height() / 20);
        area.leftMargin = area.rightMargin = twips::fromPixels(pixels.width() / 20);
        area.textWidth = area.displayWidth * 0.9;
        area.textHeight = area.displayHeight * 0.9;
        // 1280 pixels wide takes index 14; 640 and 427 take 8.
        settings.sizeIndex = pixels.width() > 1000 ? 14 : 8;
        settings.verseFont = settings.titleFont = QStringLiteral("Noto Sans CJK SC");
        settings.verseColor = Qt::white;
        settings.titleColor = Qt::yellow;
        settings.numberColor = Qt::cyan;
        model.setBackground(QColor(0, 0, 96), model.backgroundImage());
        layout.PTsw(PassageBuilder().group(0, QStringLiteral("诗篇23篇1－4节"), psalm23).passage, area, settings,
            ReadingState {});
        display.resize(pixels);
        overlay = std::make_unique<CanvasOverlay>(canvas, &display, folder);
        display.show();
    }

    void send(
        QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {})
    {
        // sendEvent() delivers straight to the widget it is given, without looking for the one
        // under the pointer, so the choice is made here. The overlay lies exactly over the
        // display, so the same local point serves both.
        QWidget *target = overlay->isHidden() ? static_cast<QWidget *>(&display) : overlay.get();
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, mods);
        QApplication::sendEvent(target, &event);
    }
    void press(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt reports a pressed button both as the cause of the event and among the buttons held. A
        // move has no cause but a held button, and a release has a cause with nothing held.
        send(QEvent::MouseButtonPress, at, button, button, mods);
    }
    void moveTo(QPoint at, Qt::KeyboardModifiers mods = {})
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // With finish false the button stays down, so a preview can be looked at; the caller then
    // sends the release itself.
    void drag(std::initializer_list<QPoint> points, Qt::KeyboardModifiers mods = {}, bool finish = true)
    {
        auto it = points.begin();
        press(*it, mods);
        for (++it; it != points.end(); ++it)
            moveTo(*it, mods);
        if (finish)
            release(*(points.end() - 1));
    }

    // QImage's comparison takes the format into account, so all grabs are brought to one format
    // before they are compared with each other.
    QImage shot() { return display.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // With SORVEL_CANVAS_SHOTS set, keeps what the display shows for a look.
    void keep(const QString &name)
    {
        const QByteArray folder = qgetenv("SORVEL_CANVAS_SHOTS");
        if (!folder.isEmpty())
            shot().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
    }

    // Declaration order matters: scrolling and layout are constructed from the model, state and
    // metrics above them, and display from the model.
    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area;
    LayoutSettings settings;
    DisplayArea display { model };
    PenCanvas canvas;
    // The overlay is a child widget of display but is owned here. Declared after display, it is
    // destroyed first and leaves the parent's list of children, so the parent does not delete it a
    // second time.
    std::unique_ptr<CanvasOverlay> overlay;
    Script script { false };
    CanvasCommands commands { canvas, script };
};

} // namespace

// Whole grabs serve as references: one of the bare passage and one of the drawing. Hiding and
// showing must bring back the matching grab without a single pixel of difference.
TEST_F(CanvasWidgetTest, TheOverlayCoversTheDisplayOnlyWhileShownAndKeepsItsInk)
{
    showAt({ 640, 480 });
    QSignalSpy areaPressed(&display, &DisplayArea::areaPressed);
    QSignalSpy menu(&canvas, &PenCanvas::contextMenuRequested);
    EXPECT_TRUE(overlay->isHidden());
    // Taken before the canvas is first shown, for the comparison after it is hidden again.
    const QImage text = shot();

    commands.Pen->trigger();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), display.rect());
    EXPECT_EQ(canvas.pixelSize(), QSize(640, 480));
    drag({ { 100, 300 }, { 200, 320 }, { 300, 300 } });
    // A right press asks for the menu. Neither it nor the left drag before it may reach the
    // display below.
    press({ 500, 400 }, {}, Qt::RightButton);
    release({ 500, 400 }, Qt::RightButton);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(areaPressed.count(), 0) << "the canvas takes the pointer";

    // The wheel still scrolls the passage under the canvas.
    QSignalSpy wheel(&display, &DisplayArea::wheelTurned);
    // An angle of -120 is one notch of an ordinary wheel, turned down. The event goes to the
    // overlay, while the signal waited for comes from the display.
    QWheelEvent turn(QPointF(100, 100), overlay->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay.get(), &turn);
    EXPECT_EQ(wheel.count(), 1);

    QImage drawn = shot();
    // (200, 320) is the bend of the stroke, so ink must lie there; (400, 100) is far from it and
    // shows the plain canvas.
    EXPECT_EQ(drawn.pixelColor(200, 320), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(400, 100), QColor(Qt::black)) << "the canvas hides the passage";

    commands.Pen->trigger();
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(shot(), text);
    // The same press as before, but send() now picks the display because the overlay is hidden.
    press({ 500, 400 }, {}, Qt::RightButton);
    EXPECT_EQ(areaPressed.count(), 1) << "a hidden canvas lets the display have the pointer";
    release({ 500, 400 }, Qt::RightButton);

    commands.Pen->trigger();
    EXPECT_EQ(shot(), drawn);
    // Growing from 640 x 480 must carry the overlay and the canvas along, and the ink keeps its
    // distance from the top left corner instead of being scaled.
    display.resize(800, 500);
    EXPECT_EQ(overlay->size(), QSize(800, 500));
    EXPECT_EQ(canvas.pixelSize(), QSize(800, 500));
    EXPECT_EQ(shot().pixelColor(200, 320), QColor(Qt::red));
}

// Pictures are compared as images, so the test needs no knowledge of what they look like: the
// eraser's must differ from red's, and choosing red must bring the first one back.
TEST_F(CanvasWidgetTest, CursorsFollowTheToolAndAMissingPictureKeepsTheOldOne)
{
    showAt({ 640, 480 });
    canvas.ToggleCanvas();
    // Without a bitmap cursor there would be no picture to compare below, so the test stops here.
    ASSERT_EQ(overlay->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(overlay->cursor().hotSpot(), QPoint(penpalette::cursorHotX, penpalette::cursorHotY));
    const QImage red = overlay->cursor().pixmap().toImage();
    commands.Peraser->trigger();
    EXPECT_NE(overlay->cursor().pixmap().toImage(), red);
    commands.colourAction(PenColour::Red)->trigger();
    EXPECT_EQ(overlay->cursor().pixmap().toImage(), red);

    QTemporaryDir empty;
    // A second overlay on the same canvas, with a folder that holds no pictures. The change to
    // blue finds nothing to load, and the cursor has to keep the shape it had.
    CanvasOverlay bare(canvas, &display, empty.path());
    const Qt::CursorShape before = bare.cursor().shape();
    canvas.SelectPenColor(PenColour::Blue);
    EXPECT_EQ(bare.cursor().shape(), before);
}

TEST_F(CanvasWidgetTest, PointerPicturesExistForEveryToolAndReadBackFromBothContainers)
{
    for (const penpalette::ColourEntry &entry : penpalette::colours)
        EXPECT_EQ(
            iconfile::read(imageFolder + QLatin1Char('/') + QString(entry.cursor) + QStringLiteral(".ico")).size(),
            QSize(32, 32))
            << entry.cursor.data();
    // Checked by name here, and used as the sample for the round trip below.
    const QImage eraser = iconfile::read(imageFolder + QStringLiteral("/eraser.ico"));
    ASSERT_EQ(eraser.size(), QSize(32, 32));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("png.ico"));
    ASSERT_TRUE(iconfile::write(eraser, path, iconfile::Container::PngInIcon));
    // Both sides are converted because equality of images includes their format, which need not
    // survive the container.
    EXPECT_EQ(
        iconfile::read(path).convertToFormat(QImage::Format_ARGB32), eraser.convertToFormat(QImage::Format_ARGB32));
    // A file that is not there gives a null image, which the caller can test for.
    EXPECT_TRUE(iconfile::read(dir.filePath(QStringLiteral("missing.ico"))).isNull());
}

// Every tool over the display, at the start-up size and at projector size: each sets the
// pixels it must (on its path, its outline, its far end), the eraser gives the canvas
// colour back, and the white canvas hides the text.
TEST_F(CanvasWidgetTest, EachToolOnScreen)
{
    // Both passes use the same canvas and commands, so the end of a pass has to put back what the
    // next one relies on: black canvas, eraser off, canvas hidden.
    for (const QSize size : { QSize(427, 320), QSize(1280, 720) }) {
        SCOPED_TRACE(size.width());
        const QString tag = QStringLiteral("-%1").arg(size.width());
        showAt(size);
        // Points are written for 427 x 320 and stretched to the current size. At 1280 x 720 the
        // factors are about 3.0 and 2.25, so p(200, 100) becomes (600, 225).
        const double sx = size.width() / 427.0, sy = size.height() / 320.0;
        auto p = [sx, sy](double x, double y) { return QPoint(qRound(x * sx), qRound(y * sy)); };
        // The midpoint of a straight segment lies on its path, so it must carry ink whatever the
        // size.
        auto middle = [](QPoint a, QPoint b) { return (a + b) / 2; };
        // Takes a fresh grab at each call, so it sees the preview or ink of that moment.
        auto colourAt = [this](QPoint at) { return shot().pixelColor(at); };
        const QColor black(Qt::black), white(Qt::white);
        keep(QStringLiteral("0-text") + tag);
        canvas.ToggleCanvas();
        canvas.ClearCanvas();
        EXPECT_EQ(colourAt(p(200, 100)), black) << "the black canvas hides the text";
        canvas.SelectPenWidth(4);
        const QColor freehand = penpalette::qcolor(canvas.penColor());
        drag({ p(30, 60), p(60, 40), p(90, 70), p(120, 45), p(150, 60) });
        keep(QStringLiteral("1-freehand") + tag);
        EXPECT_EQ(colourAt(middle(p(30, 60), p(60, 40))), freehand);
        EXPECT_EQ(colourAt(middle(p(120, 45), p(150, 60))), freehand);

        canvas.SelectPenColor(PenColour::Yellow);
        // The rectangle runs from the press at (200, 150) to the last point (260, 110); the detour
        // over (170, 40) must not count. With the button still down, the right side at x = 260 can
        // come from the preview alone.
        drag({ p(200, 150), p(170, 40), p(260, 110) }, Qt::ShiftModifier, false);
        keep(QStringLiteral("2-rectangle-preview") + tag);
        EXPECT_EQ(colourAt(QPoint(p(260, 0).x(), p(0, 130).y())), penpalette::qcolor(PenColour::Yellow))
            << "the preview's right side";
        release(p(260, 110));
        // After the release the left side and the top are ink, and the inside at (230, 130) stays
        // empty.
        EXPECT_EQ(colourAt(QPoint(p(200, 0).x(), p(0, 130).y())), penpalette::qcolor(PenColour::Yellow));
        EXPECT_EQ(colourAt(QPoint(p(230, 0).x(), p(0, 110).y())), penpalette::qcolor(PenColour::Yellow));
        EXPECT_EQ(colourAt(p(230, 130)), black) << "an outline only";

        canvas.SelectPenColor(PenColour::Green);
        // At the small size the rim is 40 across and 30 down from the centre, so the radius is 50.
        // At the large size the factors differ: 120 across and 67 down give 137. The radius is
        // therefore taken from the stretched points, not stretched itself.
        const QPoint centre = p(330, 90), rim = p(370, 120);
        drag({ centre, rim }, Qt::ControlModifier, false);
        keep(QStringLiteral("3-circle-preview") + tag);
        release(rim);
        const int radius = qRound(std::hypot(rim.x() - centre.x(), rim.y() - centre.y()));
        EXPECT_EQ(colourAt(centre + QPoint(radius, 0)), penpalette::qcolor(PenColour::Green));
        EXPECT_EQ(colourAt(centre - QPoint(0, radius)), penpalette::qcolor(PenColour::Green));
        EXPECT_EQ(colourAt(centre), black);

        canvas.SelectPenColor(PenColour::Blue);
        drag({ p(40, 280), p(300, 200) }, Qt::AltModifier, false);
        keep(QStringLiteral("4-line-preview") + tag);
        release(p(300, 200));
        EXPECT_EQ(colourAt(middle(p(40, 280), p(300, 200))), penpalette::qcolor(PenColour::Blue));

        // The eraser crosses the freehand stroke at (75, 55).
        canvas.SelectPenWidth(3);
        canvas.ToggleEraser();
        drag({ p(60, 20), p(120, 160), p(380, 220) }, {}, false);
        keep(QStringLiteral("5-eraser") + tag);
        release(p(380, 220));
        keep(QStringLiteral("6-done") + tag);
        // At x = 75 the eraser has reached y = 20 + 15 × 140 / 60 = 55, and the stroke from (60,
        // 40) to (90, 70) is at 55 too. The midpoint checked next is more than 50 pixels away from
        // the eraser's path.
        EXPECT_EQ(colourAt(p(75, 55)), black);
        EXPECT_EQ(colourAt(middle(p(120, 45), p(150, 60))), freehand) << "the rest of the stroke stays";

        canvas.ToggleEraser();
        // Called directly, this changes the colour without the question that the menu item asks.
        commands.changeCanvasColour();
        EXPECT_EQ(colourAt(middle(p(120, 45), p(150, 60))), white) << "a new colour wipes the drawing";
        canvas.SelectPenColor(PenColour::Red);
        canvas.SelectPenWidth(5);
        drag({ p(50, 250), p(150, 200), p(250, 260), p(350, 180) });
        keep(QStringLiteral("7-white") + tag);
        EXPECT_EQ(colourAt(middle(p(50, 250), p(150, 200))), penpalette::qcolor(PenColour::Red));
        EXPECT_EQ(colourAt(p(400, 20)), white);
        // Back to black and hidden, as the next size expects to find it.
        commands.changeCanvasColour();
        canvas.ToggleCanvas();
        // Dropped now, so that the next showAt() does not have two overlays on the display for a
        // moment.
        overlay.reset();
    }
}
