#include "display/BannerLayout.h"
#include "appearance/BannerText.h"
#include "display/FixedCellMetrics.h"
#include "display/LabelModel.h"
#include "display/LabelPainter.h"
#include "platform/Twips.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// n full-width characters.
QString characters(int n)
{
    return QString(n, QChar(0x56FD)); // 国
}

TextArea area(double width, double textWidth, double left = 0)
{
    TextArea a;
    a.displayWidth = a.innerWidth = width;
    a.displayHeight = a.innerHeight = width * 3 / 4;
    a.leftMargin = left;
    a.textWidth = textWidth;
    return a;
}

} // namespace

// The shrink loop with font-free metrics: a character is 20 twips wide per point.
TEST(BannerLayout, SizeShrinksUntilTheTextFits)
{
    const struct {
        const char *what;
        int characters;
        int sizeIndex;
        double fontScale;
        double textWidth;
        double points;
    } cases[] = {
        { "index 15 fits at 36", 8, 15, 1, 6400, 36 }, // 5760 twips
        { "index 15 shrinks to 34", 9, 15, 1, 6400, 34 }, // 6480 at 36, 6120 at 34
        { "index 15 shrinks to 32", 10, 15, 1, 6400, 32 }, // 6800 at 34, 6400 at 32
        { "nothing fits: 6 points kept", 30, 15, 1, 3000, 6 }, // 3600 at 6
        { "index 0 is 6 points", 30, 0, 1, 1000, 6 },
        { "font scale 2, index 0: 12 points", 4, 0, 2, 12800, 12 },
        { "font scale 2, index 2 tries 16", 20, 2, 2, 7000, 16 }, // 8000 at 20, 6400 at 16
        { "font scale 2, index 2 tries 12", 20, 2, 2, 5000, 12 }, // 4800 at 12
        { "font scale 2, index 2 floor", 20, 2, 2, 4000, 12 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FixedCellMetrics metrics;
        const BannerPlacement placed = placeBanner(
            { characters(c.characters), {}, c.sizeIndex }, c.fontScale, area(12800, c.textWidth), metrics);
        EXPECT_DOUBLE_EQ(placed.layer.text.pointSize, c.points);
        EXPECT_DOUBLE_EQ(placed.labelHeight, c.points * 30);
    }
}

// The band lies along the bottom edge over the full width, 1.5 label heights tall; the
// text line starts 0.1 label height below its top and spans the text area's width.
TEST(BannerLayout, BandSpansTheDisplayTextTheMargins)
{
    FixedCellMetrics metrics;
    const TextArea a = area(6400, 5000, 700);
    const BannerPlacement placed = placeBanner({ characters(5), {}, 2, Qt::yellow, Qt::darkRed }, 1, a, metrics);
    const double h = 10 * 30.0;
    EXPECT_EQ(placed.layer.band, QRectF(0, 4800 - 1.5 * h, 6400, 1.5 * h));
    EXPECT_EQ(placed.layer.text.rect(), QRectF(700, 4800 - 1.4 * h, 5000, h));
    EXPECT_DOUBLE_EQ(placed.layer.captionWidth, 5 * 10 * 20.0);
    EXPECT_EQ(placed.layer.bandColor, QColor(Qt::darkRed));
    EXPECT_EQ(placed.layer.text.color, QColor(Qt::yellow));
}

// Painted: band pixels from the left edge to the right edge, the caption's ink centred
// in the text area (left margin 10 %, right margin 30 %), not in the display.
TEST(BannerLayout, PaintedBandFullWidthCaptionCentredInMargins)
{
    const QSize pixels(640, 480);
    TextArea a = area(twips::fromPixels(pixels.width()), twips::fromPixels(pixels.width()) * 0.6,
        twips::fromPixels(pixels.width()) * 0.1);
    a.displayHeight = twips::fromPixels(pixels.height());
    FixedCellMetrics metrics(20, 20);
    BannerPlacement placed = placeBanner(
        { QStringLiteral("国国国国"), QStringLiteral("Noto Sans CJK SC"), 8, Qt::white, Qt::blue }, 1, a, metrics);
    // The painter centres by what the caption takes; measure it as the painter's font does.
    LabelModel model;
    model.background = Qt::black;
    model.setBanner(placed.layer);

    QImage image(pixels, QImage::Format_RGB32);
    QPainter painter(&image);
    LabelPainter().paint(painter, model, QRectF(QPointF(), QSizeF(pixels)));
    painter.end();

    const int bandRow = pixels.height() - 2;
    EXPECT_EQ(image.pixelColor(0, bandRow), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(pixels.width() - 1, bandRow), QColor(Qt::blue));
    int inkLeft = pixels.width(), inkRight = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 200) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_GE(inkRight, 0);
    const double textAreaCentre = pixels.width() * (0.1 + 0.6 / 2);
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, textAreaCentre, 12);
}

TEST(BannerText, KeepsTheLast30Characters)
{
    const QString thirty = QStringLiteral("一二三四五六七八九十") + QString(20, QChar(0x56FD));
    const QString surrogate = QString::fromUcs4(U"𠀀"); // one character, two UTF-16 units
    const struct {
        const char *what;
        QString in;
        QString out;
    } cases[] = {
        { "short text unchanged", QStringLiteral("欢迎参加主日崇拜"), QStringLiteral("欢迎参加主日崇拜") },
        { "35 characters keep the last 30", QStringLiteral("甲乙丙丁戊") + thirty, thirty },
        { "30 characters stay", thirty, thirty },
        { "a surrogate pair counts once", surrogate + QString(29, QChar(0x56FD)),
            surrogate + QString(29, QChar(0x56FD)) },
        { "the pair is not cut in half", QString(30, QChar(0x56FD)) + surrogate,
            QString(29, QChar(0x56FD)) + surrogate },
        { "line breaks and controls left out", QStringLiteral("欢迎\r\n参加\t主日\x01崇拜"),
            QStringLiteral("欢迎参加主日崇拜") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bannertext::fitted(c.in), c.out);
        EXPECT_LE(bannertext::characterCount(bannertext::fitted(c.in)), bannertext::maxCharacters);
    }
}
