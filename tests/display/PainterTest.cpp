/*
 * Checks the path from a passage to pixels with a real font: the layout fills the label model, and
 * the painter or the display widget draws that model into an image whose pixels are counted. The
 * layout works in twips and the images in pixels, so label rectangles are converted before they
 * are compared. The later tests cover the background picture and the widget's mouse and wheel
 * signals, with a drag passed on to the scrolling rules. The fixture gives each test a fresh
 * model, state and passage.
 */
#include "PassageBuilder.h"

#include "display/DisplayArea.h"
#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LabelPainter.h"
#include "display/LayoutState.h"
#include "display/QtCellMetrics.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "platform/Twips.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Used both for measuring and for painting, so cell sizes and drawn glyphs belong together.
const QString cjkFont = QStringLiteral("Noto Sans CJK SC");
const QStringList psalm23 = {
    QStringLiteral("（大卫的诗。）耶和华是我的牧者，我必不致缺乏。"),
    QStringLiteral("他使我躺卧在青草地上，领我在可安歇的水边。"),
    QStringLiteral("他使我的灵魂苏醒，为自己的名引导我走义路。"),
};

// A 640 x 480 pixel display area with margins of 20 pixels, laid out with the real font.
class PainterTest : public ::testing::Test {
protected:
    PainterTest()
    {
        area.displayWidth = area.innerWidth = twips::fromPixels(640);
        area.displayHeight = area.innerHeight = twips::fromPixels(480);
        area.topMargin = area.leftMargin = area.rightMargin = area.bottomMargin = twips::fromPixels(20);
        // The text area is what the margins leave: 640 - 2 * 20 = 600 pixels wide and 480 - 2 * 20
        // = 440 high.
        area.textWidth = twips::fromPixels(600);
        area.textHeight = twips::fromPixels(440);
        settings.sizeIndex = 8; // 20 points
        settings.verseFont = settings.titleFont = cjkFont;
        settings.verseColor = Qt::white;
        settings.titleColor = Qt::yellow;
        settings.numberColor = Qt::cyan;
        // The background must stay black, because inkIn counts each pixel that is not black as
        // ink. The picture is passed back unchanged since both are set in one call.
        model.setBackground(Qt::black, model.backgroundImage());
        passage = PassageBuilder().group(0, QStringLiteral("诗篇23篇1－3节"), psalm23).passage;
    }

    // Pixels that are not the background inside `rect`.
    static int inkIn(const QImage &image, const QRect &rect)
    {
        int ink = 0;
        const QRgb background = qRgb(0, 0, 0);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += image.pixel(x, y) != background ? 1 : 0;
        return ink;
    }

    // Twips are divided by the twips per pixel and multiplied by the scale: at 15 twips per pixel,
    // 300 twips are 20 pixels, or 10 at scale 0.5. toAlignedRect rounds outwards, so partly
    // covered edge pixels are included.
    QRect pixelsOf(const DisplayLabel &label, double scale = 1.0) const
    {
        const double f = scale / twips::perPixel();
        return QRectF(label.left * f, label.top * f, label.width * f, label.height * f).toAlignedRect();
    }

    // Members are built in the order of declaration, so the model, state and metrics must stand
    // before the scrolling and layout objects constructed from them.
    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area;
    LayoutSettings settings;
    Passage passage;
};

} // namespace

TEST_F(PainterTest, FontHasEveryGlyphOfThePassage)
{
    const QFont font(cjkFont);
    // Qt quietly substitutes another family when the requested one is missing; QFontInfo reports
    // the font really used.
    EXPECT_TRUE(QFontInfo(font).family().contains("CJK")) << QFontInfo(font).family().toStdString();
    const QFontMetrics fm(font);
    // toUcs4 yields whole code points, so a character stored as a surrogate pair would be looked
    // up as one glyph.
    for (const QString &text : psalm23 + QStringList { "测", passage.titleCaption[0] })
        for (uint c : text.toUcs4())
            EXPECT_TRUE(fm.inFontUcs4(c)) << std::hex << c;
}

TEST_F(PainterTest, CellIsOneEmOfTheFont)
{
    // 36 points at 96 dpi are 48 pixels: 720 twips.
    EXPECT_DOUBLE_EQ(metrics.cell(cjkFont, 36).width(), 720);
    EXPECT_GT(metrics.cell(cjkFont, 36).height(), 720);
    EXPECT_DOUBLE_EQ(metrics.text(cjkFont, 36, "测测").width(), 2 * 720);
    // The size is a fraction here, about 25.7 points, and must still give a usable width.
    EXPECT_GT(metrics.text(cjkFont, 36 / 1.4, "12").width(), 0);
}

TEST_F(PainterTest, RendersTextInsideTheTextAreaOnly)
{
    layout.PTsw(passage, area, settings, ReadingState {});
    QImage image(640, 480, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        LabelPainter().paint(painter, model, QRectF(image.rect()));
    }
    for (int i = 1; i <= model.lineCount(); ++i)
        EXPECT_GT(inkIn(image, pixelsOf(model.lines()[i])), 50) << i;
    // Titles count from 0, lines and numbers from 1.
    EXPECT_GT(inkIn(image, pixelsOf(model.titles()[0])), 50);
    EXPECT_GT(inkIn(image, pixelsOf(model.numbers()[1])), 5);
    // The bottom of the last line is rounded up, with 2 pixels to spare for smoothed glyph edges;
    // from there down the image must be empty.
    const int below = int(std::ceil(twips::toPixels(model.lines()[model.lineCount()].bottom()))) + 2;
    EXPECT_EQ(inkIn(image, QRect(0, below, 640, 480 - below)), 0);
    // The top margin is 20 pixels; the strip checked stops 2 pixels short of it.
    EXPECT_EQ(inkIn(image, QRect(0, 0, 640, 18)), 0);

    // The same model at half the scale, as on a smaller second screen.
    QImage half(320, 240, QImage::Format_RGB32);
    {
        QPainter painter(&half);
        LabelPainter().paint(painter, model, QRectF(half.rect()), LabelPainter::Scale::uniform(0.5));
    }
    // At half the scale a label covers a quarter of the pixels, hence the lower threshold.
    EXPECT_GT(inkIn(half, pixelsOf(model.lines()[1], 0.5)), 20);
    EXPECT_EQ(inkIn(half, QRect(0, below / 2 + 2, 320, 240 - below / 2 - 2)), 0);
}

TEST_F(PainterTest, BackgroundPictureIsStretchedOverTheArea)
{
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    model.setBackground(model.background(), blue);
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    LabelPainter().paint(painter, model, QRectF(image.rect()));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    // A picture drawn at its own 4 x 4 pixels would not reach this opposite corner.
    EXPECT_EQ(image.pixel(63, 47), qRgb(0, 0, 255));
}

// Over an opaque picture that covers the area the background colour is not painted first;
// under a see-through picture it still shows. Nothing the surface held before may remain.
TEST_F(PainterTest, NothingOldShowsUnderTheBackgroundPicture)
{
    // Neither the green background nor the blue pictures contain red, so any red left inside the
    // target is old content.
    const QColor stale(255, 0, 0); // what the surface held before the paint
    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(Qt::blue);
    QImage seeThrough(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Half-transparent blue over green: 255 * 127 / 255 leaves 127 of green, and 128 * 128 / 255
    // adds about 64 of blue, the centre expected below.
    seeThrough.fill(QColor(0, 0, 128, 128));
    struct Case {
        const char *name;
        const QImage &picture;
        QRect target;
        QRgb centre;
    };
    const Case cases[] = {
        { "opaque", opaque, QRect(0, 0, 64, 48), qRgb(0, 0, 255) },
        { "opaque, moved by whole pixels", opaque, QRect(8, 6, 48, 36), qRgb(0, 0, 255) },
        { "see-through", seeThrough, QRect(0, 0, 64, 48), qRgb(0, 127, 64) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.setBackground(Qt::green, c.picture);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(stale);
        {
            QPainter painter(&image);
            LabelPainter().paint(painter, model, QRectF(c.target));
        }
        int staleLeft = 0;
        // Just the target is searched; outside it the red surface is meant to remain in the moved
        // case.
        for (int y = c.target.top(); y <= c.target.bottom(); ++y)
            for (int x = c.target.left(); x <= c.target.right(); ++x)
                staleLeft += qRed(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_EQ(staleLeft, 0);
        const QRgb centre = image.pixel(c.target.center());
        EXPECT_NEAR(qGreen(centre), qGreen(c.centre), 2);
        EXPECT_NEAR(qBlue(centre), qBlue(c.centre), 2);
    }
}

TEST_F(PainterTest, DisplayAreaReportsLabelsAndAreaInTwips)
{
    layout.PTsw(passage, area, settings, ReadingState {});
    DisplayArea widget(model);
    // The widget has exactly the size the passage was laid out for, so label positions convert to
    // widget pixels without a further scale.
    widget.resize(640, 480);
    widget.show();

    QSignalSpy pressed(&widget, &DisplayArea::labelPressed);
    QSignalSpy areaPressed(&widget, &DisplayArea::areaPressed);
    QSignalSpy wheel(&widget, &DisplayArea::wheelTurned);

    // Drag the passage by verse number 1 through the scrolling rules.
    QObject::connect(&widget, &DisplayArea::labelPressed,
        [&](const LabelHit &hit, Qt::MouseButton) { scrolling.pressLabel(hit.pos.y()); });
    QObject::connect(&widget, &DisplayArea::labelMoved,
        [&](const LabelHit &hit, Qt::MouseButtons) { scrolling.moveLabel(hit.pos.y(), area.textHeight); });
    QObject::connect(
        &widget, &DisplayArea::labelReleased, [&](const LabelHit &, Qt::MouseButton) { scrolling.releaseLabel(); });

    const QRect number = pixelsOf(model.numbers()[1]);
    const double numberTop = model.numbers()[1].top;
    QTest::mousePress(&widget, Qt::LeftButton, {}, number.center());
    ASSERT_EQ(pressed.count(), 1);
    const LabelHit hit = pressed.first().at(0).value<LabelHit>();
    EXPECT_EQ(hit.label, (LabelRef { LabelKind::Number, 1 }));
    // The hit position is measured from the label's own top, not from the widget's, which is what
    // the drag handlers above pass on.
    EXPECT_NEAR(hit.pos.y(), twips::fromPixels(number.center().y()) - numberTop, 1e-9);
    EXPECT_EQ(widget.cursor().shape(), Qt::SizeAllCursor);

    // A drag is a move with no newly pressed button but the left one held, so the event is built
    // by hand with both values.
    QMouseEvent move(QEvent::MouseMove, number.center() + QPoint(0, 20), widget.mapToGlobal(number.center()),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    // The label follows the pointer exactly: 20 pixels down are 300 twips.
    EXPECT_DOUBLE_EQ(model.numbers()[1].top, numberTop + twips::fromPixels(20));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, number.center() + QPoint(0, 20));
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);

    // This point lies in the margin, beyond the text area's end at (620, 460), so no label is hit
    // and the area signal must come instead.
    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(630, 470));
    ASSERT_EQ(areaPressed.count(), 1);
    EXPECT_EQ(areaPressed.first().at(0).toPointF(), QPointF(twips::fromPixels(630), twips::fromPixels(470)));
    QTest::mouseRelease(&widget, Qt::RightButton, {}, QPoint(630, 470));

    QWheelEvent turn(QPointF(100, 100), widget.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &turn);
    ASSERT_EQ(wheel.count(), 1);
    // The angle arrives unchanged, with its sign; -120 is one notch of a common wheel.
    EXPECT_EQ(wheel.first().at(0).toInt(), -120);

    // The widget paints the model.
    const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The rectangle is computed from the model as it stands after the drag, so the picture must
    // show the moved line.
    EXPECT_GT(inkIn(shot, pixelsOf(model.lines()[1])), 50);
}
