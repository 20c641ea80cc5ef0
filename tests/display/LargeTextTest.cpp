// Captions above the raster engine's glyph-cache size are painted from the shared glyph cache.
#include "display/DesignAdvances.h"
#include "display/DisplayArea.h"
#include "display/DisplayFont.h"
#include "display/GlyphCache.h"
#include "display/LabelModel.h"
#include "display/LabelPainter.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "platform/OutlineFont.h"
#include "platform/Twips.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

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
    QFont font = displayFont(style.family);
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

QImage throughPainter(LabelPainter &painter, const LabelModel &model, QSize size, double ratio = 1,
    const QRectF &dirty = QRectF(), PaintScale scale = {})
{
    QImage image = canvas(size, ratio);
    QPainter p(&image);
    painter.paint(p, model, QRectF(QPointF(0, 0), QSizeF(size)), scale, dirty);
    return image;
}

// `model` as a surface at a uniform scale shows it, into `copy`: positions, sizes and fonts scaled.
void scaled(const LabelModel &model, double s, LabelModel &copy)
{
    copy.setBackground(model.background(), copy.backgroundImage());
    auto scale = [s](DisplayLabel label) {
        label.left *= s;
        label.top *= s;
        label.width *= s;
        label.height *= s;
        label.pointSize *= s;
        return label;
    };
    for (size_t t = 0; t < model.titles().size(); ++t)
        LabelModel::Placement(copy).title(t) = scale(model.titles()[t]);
    for (int i = 1; i <= model.lineCount(); ++i)
        LabelModel::Placement(copy).line(i) = scale(model.lines()[i]);
    LabelModel::Placement(copy).setCounts(model.lineCount(), copy.numCount());
    for (int i = 1; i <= model.numCount(); ++i)
        LabelModel::Placement(copy).number(i) = scale(model.numbers()[i]);
    LabelModel::Placement(copy).setCounts(copy.lineCount(), model.numCount());
}

// What the painter would draw without the glyph cache: each caption straight from
// QStaticText, a large one on whole device pixel rows.
QImage drawnDirectly(const LabelModel &model, QSize size, double ratio)
{
    QImage image = canvas(size, ratio);
    image.fill(model.background());
    QPainter p(&image);
    auto draw = [&](const DisplayLabel &label) {
        if (!label.visible)
            return;
        QFont font = displayFont(label.fontFamily);
        font.setPointSizeF(label.pointSize);
        font.setBold(label.bold);
        font.setItalic(label.italic);
        font.setUnderline(label.underline);
        p.setFont(font);
        p.setPen(label.color);
        QStaticText text(label.caption);
        text.setTextFormat(Qt::PlainText);
        const QPointF at(twips::toPixels(label.left), twips::toPixels(label.top));
        const bool large = label.pointSize / 72 * image.logicalDpiY() * ratio > GlyphCache::glyphCacheLimit();
        p.drawStaticText(large ? QPointF(at.x(), qRound(at.y() * ratio) / ratio) : at, text);
    };
    for (const DisplayLabel &title : model.titles())
        draw(title);
    for (int i = 1; i <= model.lineCount(); ++i)
        draw(model.lines()[i]);
    for (int i = 1; i <= model.numCount(); ++i)
        draw(model.numbers()[i]);
    return image;
}

// How two pictures of the same labels differ: pixels whose largest channel difference
// exceeds `tolerance` levels, the largest difference, and the ink (pixels not of the
// background in either) the share is taken of.
struct Difference {
    int pixels = 0;
    int largest = 0;
    int ink = 0;
    int misplaced = 0; // strong ink in one picture, background in the other
    double share() const { return ink > 0 ? double(pixels) / ink : 0; }
};

Difference compare(const QImage &a, const QImage &b, int tolerance, QColor backgroundColour = background)
{
    Difference d;
    const QRgb back = backgroundColour.rgb();
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = std::max({ std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                std::abs(qBlue(ra[x]) - qBlue(rb[x])) });
            d.largest = std::max(d.largest, diff);
            d.pixels += diff > tolerance ? 1 : 0;
            d.ink += (ra[x] | 0xff000000) != back || (rb[x] | 0xff000000) != back ? 1 : 0;
            auto fromBack = [back](QRgb p) {
                return std::max({ std::abs(qRed(p) - qRed(back)), std::abs(qGreen(p) - qGreen(back)),
                    std::abs(qBlue(p) - qBlue(back)) });
            };
            const int ia = fromBack(ra[x]);
            const int ib = fromBack(rb[x]);
            d.misplaced += (ia < 24 && ib > 128) || (ib < 24 && ia > 128) ? 1 : 0;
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
    double scale = 1; // the surface's uniform scale (the mirror's)
    int largest = 48; // bounds of the difference, see below
    double share = 0.025;
};

class LargeTextLooks : public ::testing::TestWithParam<LookCase> { };

} // namespace

// The glyph-cache path against the caption drawn as text, the old path. Each glyph is
// filled exactly as the text would fill it, so the pictures may differ only where a
// glyph's pen position is rounded to a quarter of a device pixel, where neighbouring
// glyphs' antialiased edges meet, and where a tinted glyph is blended in two steps
// (tint, then onto the background) instead of one. Measured per channel on 0..255: no
// pixel may differ by more than 48 levels (a quarter-pixel shift of an edge moves its
// coverage by at most about an eighth), and of the pixels with ink in either picture at
// most 2.5 % by more than 24 levels. Plain glyphs above the limit are filled from the
// font file's outlines, whose curves are rounded a little differently (see below): with
// a quarter-pixel shift on top, up to 68 levels were measured, so those cases allow 72.
TEST_P(LargeTextLooks, GlyphsMatchDirectDrawing)
{
    const LookCase &c = GetParam();
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    // Fractional positions: both ways must land on the same device pixels.
    LabelModel::Placement(model).title(0)
        = labelAt(QStringLiteral("诗篇119篇"), 30.4, 10.6, { 70, cjkFont, true, false, false, Qt::yellow });
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("耶和华啊，你的恩典"), 20.3, 120.4, c.line);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("行为完全，遵行律法"), 19.7, 290.6, c.line);
    LabelModel::Placement(model).setCounts(2, model.numCount());
    LabelModel::Placement(model).number(1) = labelAt(QStringLiteral("119"), 1300.6, 120.4, c.number);
    LabelModel::Placement(model).setCounts(model.lineCount(), 1);

    const QSize size = (QSizeF(1650, 500) * c.scale).toSize();
    LabelPainter painter(std::make_shared<GlyphCache>());
    const QImage painted = throughPainter(painter, model, size, c.ratio, QRectF(), PaintScale::uniform(c.scale));
    LabelModel reference;
    scaled(model, c.scale, reference);
    const QImage direct = drawnDirectly(reference, size, c.ratio);

    EXPECT_GT(painter.glyphCache().count(), 10); // the lines went through the glyph cache
    EXPECT_GT(pixelsOfColour(direct, Qt::yellow), 500);
    const Difference d = compare(painted, direct, 24);
    EXPECT_LE(d.largest, c.largest);
    EXPECT_LE(d.share(), c.share) << d.pixels << " of " << d.ink << " ink pixels; largest difference " << d.largest;
    // Whatever the edges, every glyph stands where the text puts it.
    EXPECT_LE(d.misplaced, d.ink / 200) << d.misplaced << " of " << d.ink;
}

INSTANTIATE_TEST_SUITE_P(Styles, LargeTextLooks,
    ::testing::Values(LookCase { "plain", 1, {}, { 64, cjkFont, false, false, false, Qt::cyan }, 1, 72 },
        // 28 points: below the raster engine's limit, against its own glyph cache, which
        // blends a glyph's coverage with its text gamma where the tinted glyph is blended
        // linearly: the same pixels, edges lighter or darker by up to about half the range
        // (measured: largest 112 levels, 14 % of the ink pixels by more than 24).
        LookCase { "at28", 1, { 28 }, { 20 }, 1, 128, 0.2 },
        // 108 points: 144-pixel glyphs, as on a projector at 1920 pixels.
        LookCase { "at108", 1, { 108 }, { 77 }, 1, 72 },
        // The mirror's scale: a 1650-pixel display shown on a 1920-pixel screen.
        LookCase { "mirrorScale", 1, { 108 }, { 77 }, 1920.0 / 1650.0, 72 },
        LookCase { "boldItalicUnderlined", 1, { 110, cjkFont, true, true, true, QColor(255, 128, 0) }, { 50 } },
        // No bold or italic face: both are synthesised and widen the glyphs.
        LookCase { "synthesisedBoldItalic", 1, { 100, QStringLiteral("AR PL UKai CN"), true, true, false, Qt::white },
            { 60, QStringLiteral("AR PL UKai CN"), true, false, false, Qt::cyan } },
        LookCase { "translucent", 1, { 90, cjkFont, false, false, false, QColor(255, 255, 255, 140) }, { 64 } },
        LookCase { "highDpi", 2, { 60, cjkFont, false, true, false, Qt::green },
            { 40, cjkFont, false, false, true, Qt::cyan } }),
    [](const auto &info) { return std::string(info.param.name); });

// One character drawn as text at a glyph's corner, as a caption draws it, cropped to its
// ink: what a filled glyph must hold, coverage for coverage. The display's font, unless
// another hinting is asked for.
QImage drawnAsText(const GlyphCache::Face &face, char32_t character, int subpixel, QPoint &offset,
    QFont::HintingPreference hinting = QFont::PreferNoHinting)
{
    const double s = face.deviceScale;
    const int pad = int(std::ceil(40 * s));
    QImage picture(QSize(int(face.pointSize * 4 * s) + 2 * pad, int(face.pointSize * 3 * s) + 2 * pad),
        QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(s);
    picture.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
    picture.setDotsPerMeterY(qRound(face.dpiY / 0.0254));
    QFont font = displayFont(face.family);
    font.setHintingPreference(hinting);
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    {
        QPainter painter(&picture);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(face.hints, true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        QStaticText text(QString::fromUcs4(&character, 1));
        text.setTextFormat(Qt::PlainText);
        painter.drawStaticText(QPointF(pad + double(subpixel) / GlyphCache::subpixelSteps, pad) / s, text);
    }
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    QImage mask(ink.size(), QImage::Format_Alpha8);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            mask.scanLine(y)[x] = uchar(qAlpha(picture.pixel(ink.left() + x, ink.top() + y)));
    offset = ink.topLeft() - QPoint(pad, pad);
    return mask;
}

// Two masks placed at their offsets, compared over both: the largest coverage difference,
// the pixels that differ by more than 24 levels, and the pixels with ink in either.
struct MaskDifference {
    int largest = 0;
    int over = 0;
    int ink = 0;
};

MaskDifference compareMasks(const QImage &a, QPoint aAt, const QImage &b, QPoint bAt)
{
    const QRect ra(aAt, a.size());
    const QRect rb(bAt, b.size());
    MaskDifference d;
    const QRect both = ra | rb;
    for (int y = both.top(); y <= both.bottom(); ++y) {
        for (int x = both.left(); x <= both.right(); ++x) {
            const int va = ra.contains(x, y) ? a.constScanLine(y - ra.top())[x - ra.left()] : 0;
            const int vb = rb.contains(x, y) ? b.constScanLine(y - rb.top())[x - rb.left()] : 0;
            d.largest = std::max(d.largest, std::abs(va - vb));
            d.over += std::abs(va - vb) > 24 ? 1 : 0;
            d.ink += (va != 0 || vb != 0) ? 1 : 0;
        }
    }
    return d;
}

// Glyphs at the sizes the font system hints (under its cache's limit: filled from the font
// file's outlines, hinted as it hints them), and glyphs it fills itself (synthesised bold
// and italic, characters from a fallback font) hold exactly what drawing the character as
// text gives. Plain glyphs above the limit are filled from the font file's outlines with
// FreeType, the rasteriser the font system's own is derived from, where text is filled
// as a path of the same outline: the same ink at the same place, edges differing by a few
// levels where the two round a curve or a coordinate differently. Measured over this
// table: at most 49 levels, on at most 0.8 % of the ink pixels by more than 24.
TEST(LargeText, AGlyphHoldsWhatTextDrawingGives)
{
    const QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    const QString ukai = QStringLiteral("AR PL UKai CN");
    struct Case {
        GlyphCache::Face face;
        bool exact;
    };
    const Case cases[] = {
        { { cjkFont, 27, false, false, 1, 96, 96, hints }, true }, // under the raster engine's limit
        { { cjkFont, 63, false, false, 1, 96, 96, hints }, false }, // drawn as paths
        { { ukai, 108, false, false, 1, 96, 96, hints }, false }, // the projector's size
        { { ukai, 108, false, false, 1, 96, 96, QPainter::TextAntialiasing }, false }, // a widget's default
        { { ukai, 90, false, false, 1920.0 / 1650.0, 96, 96, hints }, false }, // the mirror's scale
        { { cjkFont, 126, true, false, 1, 96, 96, hints }, true },
        { { ukai, 40, true, true, 1, 96, 96, hints }, true }, // synthesised bold and italic
        { { cjkFont, 30, false, true, 2, 96, 96, hints }, true }, // a high-DPI surface
        { { cjkFont, 30, false, false, 1, 120, 120, hints }, true }, // a surface of another DPI
    };
    // Chinese, full-width punctuation, digits and Latin, and characters the face lacks,
    // which come from a fallback font.
    const std::u32string characters = U"爱。「3Wg\u05D0\u0E01";
    for (const Case &c : cases) {
        const GlyphCache::Face &face = c.face;
        for (char32_t character : characters) {
            for (int subpixel = 0; subpixel < GlyphCache::subpixelSteps; ++subpixel) {
                QImage mask;
                QPoint offset;
                GlyphCache::fill(face, character, subpixel, mask, offset);
                QPoint expectedOffset;
                const QImage expected = drawnAsText(face, character, subpixel, expectedOffset);
                SCOPED_TRACE(QStringLiteral("%1 %2 pt, U+%3 at %4/4")
                                 .arg(face.family)
                                 .arg(face.pointSize)
                                 .arg(uint(character), 4, 16, QLatin1Char('0'))
                                 .arg(subpixel)
                                 .toStdString());
                if (c.exact) {
                    ASSERT_EQ(mask.size(), expected.size());
                    EXPECT_EQ(offset, expectedOffset);
                    EXPECT_EQ(mask, expected);
                    continue;
                }
                const QRect bounds(offset, mask.size());
                const QRect expectedBounds(expectedOffset, expected.size());
                EXPECT_LE((bounds.topLeft() - expectedBounds.topLeft()).manhattanLength(), 2);
                EXPECT_LE((bounds.bottomRight() - expectedBounds.bottomRight()).manhattanLength(), 2);
                const MaskDifference d = compareMasks(mask, offset, expected, expectedOffset);
                EXPECT_LE(d.largest, 64);
                EXPECT_LE(d.over, d.ink / 100) << d.over << " of " << d.ink << " ink pixels";
            }
        }
    }
}

// A plain glyph above the limit comes from the font file's outlines where they can be
// read, and a character the face lacks, or a face that cannot be found in a file, still
// from the font system.
TEST(LargeText, PlainLargeGlyphsAreFilledFromTheFontFile)
{
    const GlyphCache::Face face { QStringLiteral("AR PL UKai CN"), 108, false, false, 1, 96, 96,
        QPainter::Antialiasing | QPainter::TextAntialiasing };
    QFont font(face.family);
    font.setPointSizeF(face.pointSize);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(96 / 0.0254));
    probe.setDotsPerMeterY(qRound(96 / 0.0254));
    const QRawFont raw = QRawFont::fromFont(QFont(font, &probe));
    OutlineFont *outlines = OutlineFont::forThisThread(raw);
    if (!outlines)
        GTEST_SKIP() << "font files are not read directly in this build";
    EXPECT_EQ(OutlineFont::forThisThread(raw), outlines); // looked for once

    quint32 glyph = 0;
    int glyphs = 1;
    const QChar yong(u'永');
    ASSERT_TRUE(raw.glyphIndexesForChars(&yong, 1, &glyph, &glyphs));
    QImage direct;
    QPoint directAt;
    ASSERT_TRUE(outlines->fill(
        glyph, raw.pixelSize(), QPointF(0.5, raw.ascent()), OutlineFont::Rendering::Path, direct, directAt));
    QImage mask;
    QPoint offset;
    GlyphCache::fill(face, U'永', 2, mask, offset);
    EXPECT_EQ(mask, direct);
    EXPECT_EQ(offset, directAt);

    // A blank holds no ink; a glyph the file does not have is not filled.
    const QChar space(u' ');
    ASSERT_TRUE(raw.glyphIndexesForChars(&space, 1, &glyph, &glyphs));
    EXPECT_TRUE(
        outlines->fill(glyph, raw.pixelSize(), QPointF(0, raw.ascent()), OutlineFont::Rendering::Path, mask, offset));
    EXPECT_TRUE(mask.isNull());
    EXPECT_FALSE(outlines->fill(
        0x7FFFFF, raw.pixelSize(), QPointF(0, raw.ascent()), OutlineFont::Rendering::Path, mask, offset));

    EXPECT_EQ(OutlineFont::forThisThread(QRawFont()), nullptr);

    // Another thread opens the same face from where it was found, without the font
    // system, and fills the same glyph; a file that no longer holds that face, or is gone,
    // gives none.
    const OutlineFont::Source source = outlines->source();
    OutlineFont::Source changed = source;
    changed.head[8] = char(changed.head[8] ^ 0x55); // the checksum adjustment
    QImage fromThread;
    QPoint fromThreadAt;
    quint32 threadGlyph = 0;
    bool changedFound = true;
    bool missingFound = true;
    std::thread([&] {
        OutlineFont *other = OutlineFont::forThisThread(source);
        if (!other)
            return;
        threadGlyph = other->glyphIndex(U'永');
        other->fill(threadGlyph, raw.pixelSize(), QPointF(0.5, raw.ascent()), OutlineFont::Rendering::Path, fromThread,
            fromThreadAt);
        changedFound = OutlineFont::forThisThread(changed) != nullptr;
        missingFound
            = OutlineFont::forThisThread(OutlineFont::Source { "/nonexistent/font.ttc", 0, source.head }) != nullptr;
    }).join();
    ASSERT_TRUE(raw.glyphIndexesForChars(&yong, 1, &glyph, &glyphs));
    EXPECT_EQ(threadGlyph, glyph);
    EXPECT_EQ(fromThread, direct);
    EXPECT_EQ(fromThreadAt, directAt);
    EXPECT_FALSE(changedFound);
    EXPECT_FALSE(missingFound);

    // At a size the font system fits glyphs to the pixel grid, this font filled as a glyph
    // of its cache, hinted lightly (the usual setting) or not at all (the display's), is
    // pixel for pixel what text drawing with that hinting gives.
    QFont small(face.family);
    small.setPointSizeF(27);
    const QRawFont smallRaw = QRawFont::fromFont(QFont(small, &probe));
    const GlyphCache::Face smallFace { face.family, 27, false, false, 1, 96, 96, face.hints };
    for (const auto &[rendering, hinting] : { std::pair(OutlineFont::Rendering::Light, QFont::PreferDefaultHinting),
             std::pair(OutlineFont::Rendering::Unhinted, QFont::PreferNoHinting) }) {
        for (int subpixel = 0; subpixel < GlyphCache::subpixelSteps; ++subpixel) {
            ASSERT_TRUE(smallRaw.glyphIndexesForChars(&yong, 1, &glyph, &glyphs));
            ASSERT_TRUE(outlines->fill(glyph, smallRaw.pixelSize(),
                QPointF(double(subpixel) / GlyphCache::subpixelSteps, smallRaw.ascent()), rendering, direct, directAt));
            QPoint textAt;
            EXPECT_EQ(drawnAsText(smallFace, U'永', subpixel, textAt, hinting), direct) << int(rendering);
            EXPECT_EQ(textAt, directAt) << int(rendering);
        }
    }
}

// Mappings of a font file in this process: the font system maps a file once per thread
// that draws with it.
int mappingsOf(const QByteArray &fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray &line : maps.readAll().split('\n'))
        count += line.endsWith("/" + fileName) ? 1 : 0;
    return count;
}

// A worker fills the glyphs of a face the window's thread asked for without the font
// system: it does not open the face a second time and map its file again.
TEST(LargeText, WorkersFillWithoutMappingTheFontFileAgain)
{
    const QByteArray file = "uming.ttc";
    const GlyphCache::Face face { QStringLiteral("AR PL UMing CN"), 30, false, false, 1, 96, 96,
        QPainter::Antialiasing | QPainter::TextAntialiasing };
    QFont font(face.family);
    font.setPointSizeF(face.pointSize);
    if (QFontInfo(font).family() != face.family || mappingsOf(file) < 0)
        GTEST_SKIP() << "AR PL UMing or /proc/self/maps not here";
    if (!OutlineFont::forThisThread(QRawFont::fromFont(font)))
        GTEST_SKIP() << "font files are not read directly in this build";
    const int before = mappingsOf(file);
    if (before > 1)
        GTEST_SKIP() << "the file is mapped on other threads already";

    GlyphCache cache(1);
    const int id = cache.faceId(face);
    const QString text = QStringLiteral("起初神创造天地地是空虚混沌渊面黑暗神的灵运行在水面上神说要有光就有了光");
    std::vector<GlyphCache::Wanted> wanted;
    for (const QChar c : text) {
        const quint64 key = GlyphCache::key(id, c.unicode(), 0);
        if (std::none_of(wanted.begin(), wanted.end(), [&](const auto &w) { return w.key == key; }))
            wanted.push_back({ key, qRgb(255, 255, 255) });
    }
    cache.request(wanted, false); // the worker's alone
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cache.fills() < int(wanted.size()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(cache.fills(), int(wanted.size()));
    // The window's thread has the face open (it found how to fill it); the worker not.
    EXPECT_LE(mappingsOf(file), 1);

    // And what the worker filled is what this thread fills.
    for (const GlyphCache::Wanted &w : wanted) {
        QImage mask;
        QPoint offset;
        GlyphCache::fill(face, char32_t(w.key & 0x1FFFFF), 0, mask, offset);
        const GlyphCache::Tinted tinted = cache.tinted(w.key, Qt::white);
        ASSERT_NE(tinted.image, nullptr);
        EXPECT_EQ(tinted.image->size(), mask.size());
        EXPECT_EQ(tinted.offset, offset);
    }
}

// Descriptors this process has open on files named `fileName`.
int openFilesNamed(const QByteArray &fileName)
{
    int count = 0;
    // Links to regular files are files; those to pipes and sockets, system entries.
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget().endsWith(QLatin1Char('/') + QString::fromLatin1(fileName)))
            ++count;
    }
    return count;
}

// A thread that fills glyphs of many faces in turn (an operator trying one font after
// another) keeps only the last few open; a face closed meanwhile is opened again when
// asked for, and fills as before.
TEST(LargeText, AThreadKeepsOnlyItsLatestFacesOpen)
{
    std::vector<OutlineFont::Source> sources;
    for (const char *family :
        { "AR PL UKai CN", "AR PL UKai HK", "AR PL UKai TW", "AR PL UMing CN", "AR PL UMing HK", "AR PL UMing TW" }) {
        QFont font = displayFont(QString::fromLatin1(family));
        font.setPointSizeF(30);
        if (QFontInfo(font).family() != font.family())
            GTEST_SKIP() << family << " not here";
        if (OutlineFont *outlines = OutlineFont::forThisThread(QRawFont::fromFont(font)))
            sources.push_back(outlines->source());
        else
            GTEST_SKIP() << "font files are not read directly in this build";
    }
    std::thread([&] {
        auto fillYong = [](const OutlineFont::Source &source, QImage &mask) {
            OutlineFont *font = OutlineFont::forThisThread(source);
            QPoint corner;
            return font
                && font->fill(font->glyphIndex(U'永'), 40, { 0, 32 }, OutlineFont::Rendering::Path, mask, corner);
        };
        QImage first;
        ASSERT_TRUE(fillYong(sources.front(), first));
        for (const OutlineFont::Source &source : sources) {
            QImage mask;
            EXPECT_TRUE(fillYong(source, mask)) << source.file.constData() << " " << source.index;
        }
        EXPECT_LE(OutlineFont::openOnThisThread(), 4);
        QImage again;
        EXPECT_TRUE(fillYong(sources.front(), again));
        EXPECT_EQ(again, first);
    }).join();
    // The thread's faces closed their files when it ended.
    EXPECT_LE(openFilesNamed("ukai.ttc") + openFilesNamed("uming.ttc"), OutlineFont::openOnThisThread());
}

// A face one thread has opened is found by another without opening it there. A family's
// face opened ahead, before its first glyph is asked for, is the face its text is drawn
// with: found through the font system afterwards, it is already open. A family that is
// not installed opens nothing. Told a family is coming, the glyph cache's workers open
// its face.
TEST(LargeText, AFaceOpenedAheadIsTheOneTextIsDrawnWith)
{
    struct Case {
        const char *family;
        const char *file;
    };
    const Case cases[] = { { "AR PL UKai TW", "ukai.ttc" }, { "AR PL UMing HK", "uming.ttc" },
        { "WenQuanYi Zen Hei Mono", "wqy-zenhei.ttc" }, { "Noto Serif CJK KR", "NotoSerifCJK-Regular.ttc" },
        { "Noto Sans CJK TC", "NotoSansCJK-Regular.ttc" } };
    std::optional<Case> tried;
    for (const Case &c : cases) {
        QFont font = displayFont(QString::fromLatin1(c.family));
        font.setPointSizeF(30);
        if (QFontInfo(font).family() != font.family())
            continue;
        const OutlineFont *drawnWith = OutlineFont::forThisThread(QRawFont::fromFont(font));
        if (!drawnWith)
            GTEST_SKIP() << "font files are not read directly in this build";
        const OutlineFont::Source source = drawnWith->source();
        std::thread([&] {
            // Found without opening it here: this thread's window has it open.
            const std::optional<OutlineFont::Source> found = OutlineFont::sourceOf(QRawFont::fromFont(QFont(font)));
            EXPECT_TRUE(found && found->file == source.file && found->index == source.index) << c.family;
            EXPECT_EQ(OutlineFont::openOnThisThread(), 0) << c.family;
            OutlineFont::openAhead(font.family());
            EXPECT_EQ(OutlineFont::openOnThisThread(), 1) << c.family;
            EXPECT_NE(OutlineFont::forThisThread(source), nullptr) << c.family;
            EXPECT_EQ(OutlineFont::openOnThisThread(), 1) << c.family << ": another face was opened";
            OutlineFont::openAhead(QStringLiteral("No Such Family Anywhere"));
            EXPECT_EQ(OutlineFont::openOnThisThread(), 1);
        }).join();
        tried = c;
    }
    if (!tried)
        GTEST_SKIP() << "none of the Chinese fonts tried is here";

    const int before = openFilesNamed(tried->file);
    GlyphCache cache(1);
    cache.openAhead(QString::fromLatin1(tried->family));
    waitFor([&] { return openFilesNamed(tried->file) != before; });
    EXPECT_EQ(openFilesNamed(tried->file), before + 1);

    // Glyphs of that family handed over by a thread that has never opened it: the thread
    // finds how they are filled, small (compared with the font system's) and large,
    // without opening the face itself, and the worker fills them as this thread would.
    std::thread([&] {
        std::vector<std::pair<GlyphCache::Face, GlyphCache::Wanted>> handedOver;
        for (const double pointSize : { 14.0, 90.0 }) {
            const GlyphCache::Face face { QString::fromLatin1(tried->family), pointSize, false, false, 1, 96, 96,
                QPainter::Antialiasing | QPainter::TextAntialiasing };
            const int id = cache.faceId(face);
            std::vector<GlyphCache::Wanted> wanted;
            for (const char32_t c : { U'永', U'的', U'神', U'光' })
                wanted.push_back({ GlyphCache::key(id, c, 0), qRgb(255, 255, 255) });
            cache.request(wanted, false);
            EXPECT_EQ(OutlineFont::openOnThisThread(), 0) << pointSize << " pt";
            for (const GlyphCache::Wanted &w : wanted)
                handedOver.emplace_back(face, w);
        }
        for (const auto &[face, w] : handedOver) {
            QImage mask;
            QPoint offset;
            GlyphCache::fill(face, char32_t(w.key & 0x1FFFFF), 0, mask, offset);
            const GlyphCache::Tinted tinted = cache.tinted(w.key, Qt::white); // waits for the worker
            ASSERT_NE(tinted.image, nullptr) << face.pointSize << " pt";
            EXPECT_EQ(tinted.image->convertToFormat(QImage::Format_Alpha8), mask) << face.pointSize << " pt";
            EXPECT_EQ(tinted.offset, offset);
        }
    }).join();
}

// Read system calls this thread has made.
long readCallsOfThisThread()
{
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toLong();
    }
    return -1;
}

// FreeType reads a glyph's metrics a few bytes at a time and its outline twice; those
// reads are served from blocks of the file already read and from the last outline, so
// filling a glyph reads the file once (its outline), not six times.
TEST(LargeText, AGlyphIsFilledWithOneReadOfTheFontFile)
{
    QFont font = displayFont(QStringLiteral("AR PL UKai CN"));
    font.setPointSizeF(30);
    if (QFontInfo(font).family() != font.family() || readCallsOfThisThread() < 0)
        GTEST_SKIP() << "AR PL UKai or /proc/thread-self/io not here";
    OutlineFont *outlines = OutlineFont::forThisThread(QRawFont::fromFont(font));
    if (!outlines)
        GTEST_SKIP() << "font files are not read directly in this build";
    const OutlineFont::Source source = outlines->source();
    const std::u32string text = U"起初神创造天地地是空虚混沌渊面黑暗神的灵运行在水面上";
    std::thread([&] {
        OutlineFont *face = OutlineFont::forThisThread(source);
        ASSERT_NE(face, nullptr);
        auto fillAll = [&](std::vector<QImage> &masks) {
            for (const char32_t c : text) {
                QImage &mask = masks.emplace_back();
                QPoint corner;
                ASSERT_TRUE(
                    face->fill(face->glyphIndex(c), 40, { 0, 32 }, OutlineFont::Rendering::Unhinted, mask, corner));
            }
        };
        std::vector<QImage> first;
        fillAll(first);
        const long before = readCallsOfThisThread();
        std::vector<QImage> again;
        fillAll(again);
        const long reads = readCallsOfThisThread() - before - 1; // less the reading of the count
        EXPECT_LE(reads, long(text.size()) + 4);
        EXPECT_EQ(again, first);
    }).join();
}

// Measured on the window's thread and a worker together, each character gets its own
// advance, as text layout measures it.
TEST(LargeText, AdvancesMeasuredTogetherAreEachCharactersOwn)
{
    const GlyphCache::Face face { cjkFont, 40, false, false, 1, 120, 120, {} };
    QFont font = displayFont(cjkFont);
    font.setPointSizeF(40);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(120 / 0.0254));
    probe.setDotsPerMeterY(qRound(120 / 0.0254));
    const QFontMetricsF metrics(font, &probe);
    // Wide and narrow characters mixed, one outside the basic plane, enough to share out.
    std::u32string text = U"起初神创造天地。1a,W\U00020000i";
    for (int i = 0; i < 4; ++i)
        text += text;
    const std::vector<char32_t> characters(text.begin(), text.end());
    for (int workers : { 0, 1 }) {
        GlyphCache cache(workers);
        const std::vector<double> advances = cache.advances(face, characters);
        ASSERT_EQ(advances.size(), characters.size());
        for (size_t i = 0; i < characters.size(); ++i)
            EXPECT_DOUBLE_EQ(advances[i], metrics.horizontalAdvance(QString::fromUcs4(&characters[i], 1)))
                << workers << " workers, character " << i;
    }
}

// Advances read from a face's tables are exactly the measured ones: Chinese, punctuation,
// Latin, digits, a combining mark and characters a face lacks, in fonts of both outline
// kinds, from small text to the projector's sizes, bold and italic.
TEST(LargeText, AdvancesFromTheFacesTablesAreTheMeasuredOnes)
{
    std::vector<char32_t> characters;
    for (char32_t c = 0x4E00; c <= 0x9FA5; c += 11)
        characters.push_back(c);
    for (char32_t c = 0x3000; c <= 0x303F; ++c)
        characters.push_back(c);
    for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
        characters.push_back(c);
    for (char32_t c = 0x20; c < 0x7F; ++c)
        characters.push_back(c);
    characters.insert(characters.end(), { 0x0301, 0x20000, 0x2F800 });

    struct Case {
        const char *family;
        double pointSize;
        bool bold;
        bool italic;
        int dpi;
    };
    std::vector<Case> cases;
    for (const char *family :
        { "Noto Sans CJK SC", "AR PL UKai CN", "AR PL UMing TW", "WenQuanYi Zen Hei", "DejaVu Sans" }) {
        for (double size : { 9.0, 27.0, 63.0 })
            cases.push_back({ family, size, false, false, 96 });
        cases.push_back({ family, 40, false, false, 120 });
        cases.push_back({ family, 27, true, false, 96 });
        cases.push_back({ family, 27, false, true, 96 });
    }
    GlyphCache cache(0);
    for (const Case &c : cases) {
        const GlyphCache::Face face { QString::fromLatin1(c.family), c.pointSize, c.bold, c.italic, 1, c.dpi, c.dpi,
            {} };
        QFont font = displayFont(face.family);
        font.setPointSizeF(c.pointSize);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        probe.setDotsPerMeterX(qRound(c.dpi / 0.0254));
        probe.setDotsPerMeterY(qRound(c.dpi / 0.0254));
        const QFontMetricsF metrics(font, &probe);
        const std::vector<double> advances = cache.advances(face, characters);
        ASSERT_EQ(advances.size(), characters.size());
        int wrong = 0;
        for (size_t i = 0; i < characters.size() && wrong < 5; ++i) {
            const char32_t ch = characters[i];
            const double measured = QChar::requiresSurrogates(ch) ? metrics.horizontalAdvance(QString::fromUcs4(&ch, 1))
                                                                  : metrics.horizontalAdvance(QChar(char16_t(ch)));
            if (advances[i] != measured) {
                ++wrong;
                ADD_FAILURE() << c.family << " " << c.pointSize << " pt, " << c.dpi << " dpi, bold " << c.bold
                              << ", italic " << c.italic << ": U+" << std::hex << quint32(ch) << std::dec << " "
                              << advances[i] << " against " << measured;
            }
        }
    }

    // Under the usual slight hinting the faces answer from their tables, not measured
    // glyph by glyph; a face hinted fully (whose advances are rounded) does not answer.
    QFont font(cjkFont);
    font.setPointSizeF(27);
    EXPECT_TRUE(DesignAdvances::of(QRawFont::fromFont(font)).has_value());
    QFont hinted(QStringLiteral("DejaVu Sans"));
    hinted.setPointSizeF(27);
    hinted.setHintingPreference(QFont::PreferFullHinting);
    const QRawFont raw = QRawFont::fromFont(hinted);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("a"));
    ASSERT_EQ(glyphs.size(), 1);
    if (raw.advancesForGlyphIndexes(glyphs).at(0).x() != std::round(raw.advancesForGlyphIndexes(glyphs).at(0).x()))
        GTEST_SKIP() << "full hinting is not honoured here";
    EXPECT_FALSE(DesignAdvances::of(raw).has_value());
}

TEST(LargeText, EachGlyphIsFilledOnceAndRecolouredWithoutFilling)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("起初神创造天地"), 20, 20);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("地是空虚混沌"), 20, 200);
    LabelModel::Placement(model).line(3) = labelAt(QStringLiteral("渊面黑暗"), 20, 380);
    LabelModel::Placement(model).line(4)
        = labelAt(QStringLiteral("小字也从缓存画"), 600, 20, { 20 }); // 27 pixels: small text too
    LabelModel::Placement(model).setCounts(4, model.numCount());
    const QSize size(1200, 560);
    auto cache = std::make_shared<GlyphCache>();
    LabelPainter painter(cache);

    // 17 large characters, 地 twice, and 7 small ones: 23 distinct glyphs, each filled once.
    throughPainter(painter, model, size);
    EXPECT_EQ(cache->fills(), 23);
    EXPECT_EQ(cache->count(), 23);

    // A repaint and a scroll step by a fraction of a pixel only blit.
    throughPainter(painter, model, size);
    for (int i = 1; i <= 3; ++i)
        LabelModel::Placement(model).line(i).top -= twips::fromPixels(7.3);
    QImage image = throughPainter(painter, model, size);
    EXPECT_EQ(cache->fills(), 23);

    // The reading highlight recolours a line: it shows in that very paint, from the masks.
    const QColor highlight(255, 0, 0);
    LabelModel::Placement(model).line(2).color = highlight;
    image = throughPainter(painter, model, size);
    EXPECT_EQ(cache->fills(), 23);
    const QRect line2 = QRectF(twips::toPixels(model.lines()[2].left), twips::toPixels(model.lines()[2].top),
        twips::toPixels(model.lines()[2].width), twips::toPixels(model.lines()[2].height))
                            .toAlignedRect();
    EXPECT_GT(pixelsOfColour(image.copy(line2), highlight), 500);
    EXPECT_EQ(pixelsOfColour(image, highlight), pixelsOfColour(image.copy(line2), highlight));

    // A second surface at the same scale shares every glyph.
    LabelPainter mirror(cache);
    throughPainter(mirror, model, size);
    EXPECT_EQ(cache->fills(), 23);

    // A new caption fills only the characters not seen at this size: 的灵运行在水上.
    LabelModel::Placement(model).line(3).caption = QStringLiteral("神的灵运行在水面上");
    throughPainter(painter, model, size);
    EXPECT_EQ(cache->fills(), 30);

    // A label outside the dirty rectangle is not painted, so not filled either: 说要有光
    // (line 1), not 就 and 了 (line 3).
    LabelModel::Placement(model).line(1).caption = QStringLiteral("神说要有光");
    LabelModel::Placement(model).line(3).caption = QStringLiteral("就有了光");
    throughPainter(painter, model, size, 1, QRectF(0, 0, 1200, 100));
    EXPECT_EQ(cache->fills(), 34);
}

TEST(LargeText, LinesNextToTheScreenAreFilledAhead)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("起初神创造天地"), 20, 20);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("地是空虚混沌"), 20, 700); // below the surface
    LabelModel::Placement(model).line(3) = labelAt(QStringLiteral("渊面黑暗"), 20, 3000); // far below
    LabelModel::Placement(model).setCounts(3, model.numCount());
    auto cache = std::make_shared<GlyphCache>();
    LabelPainter painter(cache);
    throughPainter(painter, model, QSize(1200, 500));
    // Line 2's glyphs are filled by the workers; wait for them.
    for (int i = 0; i < 500 && cache->fills() < 12; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(cache->fills(), 12); // 7 + 5 new (地 is there already); none of line 3's

    // Scrolled into view, the line is drawn without filling anything.
    for (int i = 1; i <= 3; ++i)
        LabelModel::Placement(model).line(i).top -= twips::fromPixels(600);
    throughPainter(painter, model, QSize(1200, 500));
    EXPECT_EQ(cache->fills(), 12);
}

// A model announced ahead (the passage in a font about to be chosen) has its glyphs
// filled in the background, in the colours it shows them in: painting it then fills
// nothing and looks as it does without the preparation. The painter's own captions are
// left as they were painted.
TEST(LargeText, APreparedModelIsPaintedWithoutFilling)
{
    const QSize size(1200, 560);
    auto makeModel = [](LabelModel &model, const QString &family) {
        model.setBackground(background, model.backgroundImage());
        LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("起初神创造天地"), 20, 20, { 90, family });
        LabelModel::Placement(model).line(2)
            = labelAt(QStringLiteral("地是空虚混沌"), 20, 200, { 90, family, false, false, false, Qt::yellow });
        LabelModel::Placement(model).line(3)
            = labelAt(QStringLiteral("渊面黑暗"), 20, 3000, { 90, family }); // far below
        LabelModel::Placement(model).line(4)
            = labelAt(QStringLiteral("小字也备好"), 600, 20, { 20, family }); // 27 pixels: small text too
        LabelModel::Placement(model).setCounts(4, model.numCount());
    };
    LabelModel shown;
    makeModel(shown, cjkFont);
    LabelModel next;
    makeModel(next, QStringLiteral("AR PL UMing CN"));

    auto cache = std::make_shared<GlyphCache>();
    LabelPainter painter(cache);
    throughPainter(painter, shown, size);
    const int shownFills = cache->fills();
    painter.prepare(next);
    // 7 + 5 + 5 distinct glyphs on the surface (地 twice); line 3 is off it. A face a turn
    // of the event loop.
    waitFor([&] { return cache->fills() >= shownFills + 17; }, 5000);
    EXPECT_EQ(cache->fills(), shownFills + 17);
    EXPECT_TRUE(painter.changedArea(shown, QRectF(QPointF(), QSizeF(size)), {}).isEmpty());

    const QImage prepared = throughPainter(painter, next, size);
    EXPECT_EQ(cache->fills(), shownFills + 17);
    auto fresh = std::make_shared<GlyphCache>();
    LabelPainter unprepared(fresh);
    EXPECT_EQ(prepared, throughPainter(unprepared, next, size));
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
    auto cache = std::make_shared<GlyphCache>();
    LabelPainter painter(cache);
    throughPainter(painter, model, size);
    const qint64 oneScreen = cache->bytes();
    cache->setBudget(2 * oneScreen);

    int overAfterPaint = 0;
    for (int step = 0; step < 120; ++step) {
        for (int i = 1; i <= 40; ++i)
            LabelModel::Placement(model).line(i).top -= twips::fromPixels(60);
        throughPainter(painter, model, size);
        // What is over the budget goes once the paint is over, not during it.
        overAfterPaint += cache->bytes() > cache->budget() ? 1 : 0;
        QCoreApplication::processEvents();
        EXPECT_LE(cache->bytes(), cache->budget()) << step;
    }
    EXPECT_GT(overAfterPaint, 0);

    // Without a budget only what the last paint used is kept.
    cache->setBudget(0);
    for (int i = 1; i <= 40; ++i)
        LabelModel::Placement(model).line(i).top = twips::fromPixels(180.0 * (i - 1));
    const QImage image = throughPainter(painter, model, size);
    QCoreApplication::processEvents();
    EXPECT_GT(cache->count(), 0);
    EXPECT_LE(cache->bytes(), oneScreen * 3 / 2);
    // What was dropped is filled again when it is needed: the picture is whole.
    EXPECT_LE(compare(image, drawnDirectly(model, size, 1), 24).share(), 0.025);
}

TEST(LargeText, AStyleChangeRepaintsOnlyTheLabelsThatChanged)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("起初神创造天地"), 20, 20);
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("地是空虚混沌"), 20, 200);
    LabelModel::Placement(model).line(3) = labelAt(QStringLiteral("渊面黑暗"), 20, 380);
    LabelModel::Placement(model).setCounts(3, model.numCount());
    const QRectF target(0, 0, 1200, 560);
    LabelPainter painter(std::make_shared<GlyphCache>());
    QImage picture = throughPainter(painter, model, target.size().toSize());
    EXPECT_TRUE(painter.restyledArea(model, target, {}).isNull());

    // The highlight moves onto line 2: its box and a margin for the glyphs, nothing else.
    LabelModel::Placement(model).line(2).color = Qt::red;
    LabelModel::Placement(model).line(2).italic = true;
    const QRectF area = painter.restyledArea(model, target, {});
    const QRectF line2(twips::toPixels(model.lines()[2].left), twips::toPixels(model.lines()[2].top),
        twips::toPixels(model.lines()[2].width), twips::toPixels(model.lines()[2].height));
    EXPECT_TRUE(area.contains(line2.intersected(target)));
    EXPECT_LT(area.bottom(), twips::toPixels(model.lines()[3].bottom()));
    EXPECT_GT(area.top(), twips::toPixels(model.lines()[1].bottom()) - line2.height());

    // Painted over the old picture in that area only, as the window system does, the
    // picture is the one a full paint gives.
    {
        QPainter p(&picture);
        p.setClipRect(area);
        painter.paint(p, model, target, {}, area);
    }
    LabelPainter fresh(std::make_shared<GlyphCache>());
    EXPECT_EQ(compare(picture, throughPainter(fresh, model, target.size().toSize()), 0).pixels, 0);

    // A new background colour is everything.
    model.setBackground(Qt::darkGreen, model.backgroundImage());
    EXPECT_EQ(painter.restyledArea(model, target, {}), target);
}

// A mirror of the display's size copies the display's picture, which the display keeps
// and paints again only where a change touched it. After every kind of change both
// surfaces show exactly what a fresh paint of the model gives.
TEST(LargeText, MirrorCopiesTheDisplaysPictureKeptUpToDate)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    const Style title { 70, cjkFont, true, false, false, Qt::yellow };
    LabelModel::Placement(model).title(0) = labelAt(QStringLiteral("诗篇119篇"), 30.4, 10.6, title);
    const QStringList texts { QStringLiteral("耶和华啊，你的恩典"), QStringLiteral("行为完全，遵行律法"),
        QStringLiteral("遵守他的法度"), QStringLiteral("一心寻求他的"), QStringLiteral("这人便为有福") };
    for (int i = 1; i <= texts.size(); ++i)
        LabelModel::Placement(model).line(i) = labelAt(texts[i - 1], 20.3, 20.4 + 150.0 * i, { i % 2 ? 108.0 : 28.0 });
    LabelModel::Placement(model).setCounts(int(texts.size()), model.numCount());
    LabelModel::Placement(model).number(1) = labelAt(QStringLiteral("1"), 1300.6, 170.4, { 77 });
    LabelModel::Placement(model).setCounts(model.lineCount(), 1);

    const QSize size(1600, 900);
    const QSizeF twipsSize(twips::fromPixels(size.width()), twips::fromPixels(size.height()));
    DisplayArea display(model);
    display.resize(size);
    SecondScreen second;
    second.setSizes(twipsSize, twipsSize);
    MirrorWindow mirror(model, second, nullptr);
    mirror.copyFrom(&display);
    mirror.resize(size);

    HighlightStyle highlight;
    highlight.lrcColor = Qt::red;
    highlight.italic = true;
    highlight.underline = true;
    const std::pair<const char *, std::function<void()>> changes[] = {
        { "first paint", [] {} },
        { "highlight", [&] { LabelModel::Restyle(model).paintLines(2, 2, highlight); } },
        { "highlight moved on",
            [&] {
                LabelModel::Restyle restyle(model);
                restyle.clearAll(Qt::white);
                restyle.paintLines(3, 3, highlight);
                restyle.setNumberBold(1, true);
            } },
        { "scroll by whole pixels", [&] { model.scrollBy(twips::fromPixels(-45)); } },
        { "scroll back", [&] { model.scrollBy(twips::fromPixels(45)); } },
        { "scroll by a fraction", [&] { model.scrollBy(twips::fromPixels(7.4)); } },
        { "a line laid out anew", [&] { LabelModel::Placement(model).line(4).caption = QStringLiteral("不行不义"); } },
        { "fewer lines", [&] { LabelModel::Placement(model).setCounts(3, 1); } },
        { "new background", [&] { model.setBackground(Qt::darkGreen, model.backgroundImage()); } },
        // A picture behind: each surface paints on its own; without it again, they share.
        { "picture behind",
            [&] {
                QImage picture(64, 36, QImage::Format_RGB32);
                picture.fill(Qt::darkMagenta);
                model.setBackground(Qt::darkGreen, picture);
            } },
        { "picture scrolled under", [&] { model.scrollBy(twips::fromPixels(-30)); } },
        { "picture gone", [&] { model.setBackground(Qt::darkGreen, QImage()); } },
    };
    // A glyph's edges may differ by a few levels between two caches (a glyph is filled on
    // whichever thread takes it first); a stale or missing glyph differs by far more.
    const int tolerance = 24;
    QImage shown(size, QImage::Format_RGB32);
    QImage mirrored(size, QImage::Format_RGB32);
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        display.render(&shown);
        mirror.render(&mirrored);
        EXPECT_EQ(display.sharesFrameWith(size, mirror.devicePixelRatioF(), mirror.layoutBox()),
            model.backgroundImage().isNull());
        LabelPainter fresh(std::make_shared<GlyphCache>());
        const QImage expected = throughPainter(fresh, model, size);
        EXPECT_EQ(compare(shown, expected, tolerance, model.background()).pixels, 0);
        EXPECT_EQ(compare(mirrored, expected, tolerance, model.background()).pixels, 0);
    }
}

// Text that needs shaping is drawn as text: combining marks at any size, a translation's
// Latin or Cyrillic letters when small. Nothing of it goes into the glyph cache.
TEST(LargeText, TextThatNeedsShapingIsDrawnAsText)
{
    LabelModel model;
    model.setBackground(background, model.backgroundImage());
    LabelModel::Placement(model).line(1) = labelAt(QStringLiteral("In the beginning"), 20.3, 20.4, { 20 });
    LabelModel::Placement(model).line(2) = labelAt(QStringLiteral("В начале"), 20.3, 80.6, { 20 });
    LabelModel::Placement(model).setCounts(2, model.numCount());
    auto cache = std::make_shared<GlyphCache>();
    LabelPainter painter(cache);
    const QSize size(800, 300);
    const QImage small = throughPainter(painter, model, size);
    EXPECT_EQ(cache->count(), 0);
    EXPECT_EQ(compare(small, drawnDirectly(model, size, 1), 0).pixels, 0);

    LabelModel::Placement(model).line(3) = labelAt(QStringLiteral("Cafe\u0301"), 20, 120, { 90 });
    LabelModel::Placement(model).setCounts(3, model.numCount());
    throughPainter(painter, model, size);
    EXPECT_EQ(cache->count(), 0);
}
