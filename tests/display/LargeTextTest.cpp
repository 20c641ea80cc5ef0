// Captions above the raster engine's glyph-cache size are painted from cached pictures.
#include "display/LabelModel.h"
#include "display/LabelPainter.h"
#include "display/LabelRasterCache.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString cjkFont = QStringLiteral("Noto Sans CJK SC");
const QColor background(0, 0, 96);

struct Style {
    double pointSize = 90; // 120 pixels at 96 dpi
    QString family = cjkFont;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::white;
};

// A label at (x, y) pixels, measured with the real font as the layout would.
DisplayLabel labelAt(const QString &caption, double x, double y, const Style &style = {})
{
    DisplayLabel label;
    label.caption = caption;
    label.fontFamily = style.family;
    label.pointSize = style.pointSize;
    label.bold = style.bold;
    label.italic = style.italic;
    label.underline = style.underline;
    label.color = style.color;
    label.visible = true;
    QFont font(style.family);
    font.setPointSizeF(style.pointSize);
    const QFontMetricsF metrics(font);
    label.left = twips::fromPixels(x);
    label.top = twips::fromPixels(y);
    label.width = twips::fromPixels(metrics.horizontalAdvance(caption));
    label.height = twips::fromPixels(metrics.height());
    return label;
}

QImage canvas(QSize size, double ratio)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage throughPainter(
    LabelPainter &painter, const LabelModel &model, QSize size, double ratio = 1, const QRectF &dirty = QRectF())
{
    QImage image = canvas(size, ratio);
    QPainter p(&image);
    painter.paint(p, model, QRectF(QPointF(0, 0), QSizeF(size)), {}, dirty);
    return image;
}

// What the painter would draw without pictures: each caption straight from QStaticText,
// the corner of a large one on whole device pixels.
QImage drawnDirectly(const LabelModel &model, QSize size, double ratio)
{
    QImage image = canvas(size, ratio);
    image.fill(model.background());
    QPainter p(&image);
    auto draw = [&](const DisplayLabel &label) {
        if (!label.visible)
            return;
        QFont font(label.fontFamily);
        font.setPointSizeF(label.pointSize);
        font.setBold(label.bold);
        font.setItalic(label.italic);
        font.setUnderline(label.underline);
        p.setFont(font);
        p.setPen(label.color);
        QStaticText text(label.caption);
        text.setTextFormat(Qt::PlainText);
        const QPointF at(twips::toPixels(label.left), twips::toPixels(label.top));
        const bool large = label.pointSize / 72 * image.logicalDpiY() * ratio > LabelRasterCache::glyphCacheLimit();
        p.drawStaticText(large ? QPointF(qRound(at.x() * ratio), qRound(at.y() * ratio)) / ratio : at, text);
    };
    for (const DisplayLabel &title : model.titles())
        draw(title);
    for (int i = 1; i <= model.lineCount(); ++i)
        draw(model.lines()[i]);
    for (int i = 1; i <= model.numCount(); ++i)
        draw(model.numbers()[i]);
    return image;
}

struct Difference {
    int pixels = 0; // pixels differing by more than `tolerance` in a channel
    int largest = 0;
};

Difference compare(const QImage &a, const QImage &b, int tolerance)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = std::max({ std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                std::abs(qBlue(ra[x]) - qBlue(rb[x])) });
            d.largest = std::max(d.largest, diff);
            d.pixels += diff > tolerance ? 1 : 0;
        }
    }
    return d;
}

int pixelsOfColour(const QImage &image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return n;
}

struct LookCase {
    const char *name;
    double ratio; // device pixel ratio of the target
    Style line;
    Style number;
    int underlineEnds = 0; // device pixels an underline may differ by
};

class LargeTextLooks : public ::testing::TestWithParam<LookCase> { };

} // namespace

TEST_P(LargeTextLooks, PicturesMatchDirectDrawing)
{
    const LookCase &c = GetParam();
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    // Fractional positions: both ways must land on the same device pixels.
    LabelModel::Placement(model).title(0)
        = labelAt(QStringLiteral("诗篇119篇"), 30.4, 10.6, { 70, cjkFont, true, false, false, Qt::yellow });
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("耶和华啊，Grace, joy 恩典"), 20.3, 120.4, c.line);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("行为完全，遵行律法"), 19.7, 290.6, c.line);
    LabelModel::Placement(model).setCounts(2, model.numCount());
    LabelModel::Placement(model).number(1) = labelAt(QStringLiteral("119"), 1300.6, 120.4, c.number);
    LabelModel::Placement(model).setCounts(model.lineCount(), 1);

    const QSize size(1650, 500);
    LabelPainter painter;
    const QImage painted = throughPainter(painter, model, size, c.ratio);
    const QImage direct = drawnDirectly(model, size, c.ratio);

    EXPECT_EQ(painter.rasterCache().renders(), 4); // every caption went through a picture
    EXPECT_GT(pixelsOfColour(direct, Qt::yellow), 500);
    // A picture is blended in two steps (onto transparency, then onto the background), so
    // an edge pixel may round a few levels apart. Qt puts an underline on whole logical
    // pixels, so where a device pixel ratio of 2 leaves the caption on half a logical
    // pixel, the underline's ends may land one device pixel apart.
    const Difference d = compare(painted, direct, 4);
    EXPECT_LE(d.pixels, c.underlineEnds) << "largest channel difference " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(Styles, LargeTextLooks,
    ::testing::Values(LookCase { "plain", 1, {}, { 64, cjkFont, false, false, false, Qt::cyan } },
        LookCase { "boldItalicUnderlined", 1, { 110, cjkFont, true, true, true, QColor(255, 128, 0) }, { 50 } },
        // No bold or italic face: both are synthesised and widen the glyphs.
        LookCase { "synthesisedBoldItalic", 1, { 100, QStringLiteral("AR PL UKai CN"), true, true, false, Qt::white },
            { 60, QStringLiteral("AR PL UKai CN"), true, false, false, Qt::cyan } },
        LookCase { "translucent", 1, { 90, cjkFont, false, false, false, QColor(255, 255, 255, 140) }, { 64 } },
        LookCase { "highDpi", 2, { 60, cjkFont, false, true, false, Qt::green },
            { 40, cjkFont, false, false, true, Qt::cyan }, 16 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LargeText, PicturesAreReusedUntilCaptionOrColourChanges)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("起初神创造天地"), 20, 20);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("地是空虚混沌"), 20, 200);
    LabelModel::Placement(model).line(3) = labelAt(QStringLiteral("渊面黑暗"), 20, 380);
    LabelModel::Placement(model).line(4)
        = labelAt(QStringLiteral("小字照常直接画"), 600, 20, { 20 }); // 27 pixels: glyph cache
    LabelModel::Placement(model).setCounts(4, model.numCount());
    const QSize size(1200, 560);
    LabelPainter painter;
    const LabelRasterCache &cache = painter.rasterCache();

    throughPainter(painter, model, size);
    EXPECT_EQ(cache.renders(), 3);
    EXPECT_EQ(cache.count(), 3);

    // A repaint and a scroll step by a fraction of a pixel only blit.
    throughPainter(painter, model, size);
    for (int i = 1; i <= 3; ++i)
        LabelModel::Placement(model).line(i).top -= twips::fromPixels(7.3);
    QImage image = throughPainter(painter, model, size);
    EXPECT_EQ(cache.renders(), 3);

    // The reading highlight recolours a line: it shows in that very paint.
    const QColor highlight(255, 0, 0);
    LabelModel::Placement(model).line(2).color = highlight;
    image = throughPainter(painter, model, size);
    EXPECT_EQ(cache.renders(), 4);
    const QRect line2 = QRectF(twips::toPixels(model.lines()[2].left), twips::toPixels(model.lines()[2].top),
        twips::toPixels(model.lines()[2].width), twips::toPixels(model.lines()[2].height))
                            .toAlignedRect();
    EXPECT_GT(pixelsOfColour(image.copy(line2), highlight), 500);
    EXPECT_EQ(pixelsOfColour(image, highlight), pixelsOfColour(image.copy(line2), highlight));

    // Back to the verse colour: that picture is still kept.
    LabelModel::Placement(model).line(2).color = Qt::white;
    throughPainter(painter, model, size);
    EXPECT_EQ(cache.renders(), 4);

    LabelModel::Placement(model).line(3).caption = QStringLiteral("神的灵运行在水面上");
    throughPainter(painter, model, size);
    EXPECT_EQ(cache.renders(), 5);

    // A label outside the dirty rectangle is not painted, so not rendered either.
    LabelModel::Placement(model).line(1).caption = QStringLiteral("神说要有光");
    LabelModel::Placement(model).line(3).caption = QStringLiteral("就有了光");
    throughPainter(painter, model, size, 1, QRectF(0, 0, 1200, 100));
    EXPECT_EQ(cache.renders(), 6);
}

TEST(LargeText, MemoryStaysWithinTheBudget)
{
    // Forty different lines, three on the screen at a time, scrolled through.
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    const QString pool = QStringLiteral("起初神创造天地地是空虚混沌渊面黑暗的灵运行在水上");
    for (int i = 1; i <= 40; ++i)
        LabelModel::Placement(model).line(i)
            = labelAt(pool.mid(i % 16, 6) + QString::number(i + 10), 20, 180.0 * (i - 1));
    LabelModel::Placement(model).setCounts(40, model.numCount());
    const QSize size(1200, 500);
    LabelPainter painter;
    LabelRasterCache &cache = painter.rasterCache();
    throughPainter(painter, model, size);
    const qint64 onePicture = cache.bytes() / cache.count();
    cache.setBudget(8 * onePicture);

    int largestCount = 0;
    for (int step = 0; step < 120; ++step) {
        for (int i = 1; i <= 40; ++i)
            LabelModel::Placement(model).line(i).top -= twips::fromPixels(60);
        throughPainter(painter, model, size);
        EXPECT_LE(cache.bytes(), cache.budget()) << step;
        largestCount = std::max(largestCount, cache.count());
    }
    EXPECT_GE(largestCount, 6); // more than one screen is kept for scrolling back
    EXPECT_GE(cache.renders(), 40);

    // Without a budget only what the last paint used is kept.
    cache.setBudget(0);
    for (int i = 1; i <= 40; ++i)
        LabelModel::Placement(model).line(i).top = twips::fromPixels(180.0 * (i - 1));
    throughPainter(painter, model, size);
    EXPECT_EQ(cache.count(), 3);
}
