#include "display/LabelRasterCache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One caption that would need more than this is drawn directly instead.
constexpr qint64 largestPicture = 32 * 1024 * 1024;
constexpr int largestSide = 16384;

void setDpi(QImage &image, const LabelRasterCache::Key &key)
{
    image.setDotsPerMeterX(qRound(key.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(key.dpiY / 0.0254));
}

} // namespace

double LabelRasterCache::glyphCacheLimit()
{
    static const double limit = [] {
        const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return fromEnvironment > 0 ? double(fromEnvironment) : 64.0;
    }();
    return limit;
}

const LabelRasterCache::Picture *LabelRasterCache::picture(const Key &key)
{
    auto found = m_pictures.find(key);
    if (found == m_pictures.end()) {
        Picture made = render(key);
        if (made.image.isNull())
            return nullptr;
        ++m_renders;
        m_bytes += made.image.sizeInBytes();
        found = m_pictures.insert(key, std::move(made));
    }
    found->lastPaint = m_paint;
    return &found.value();
}

void LabelRasterCache::endPaint()
{
    if (m_bytes <= m_budget)
        return;
    std::vector<std::pair<quint64, Key>> unused;
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
        if (it->lastPaint != m_paint)
            unused.emplace_back(it->lastPaint, it.key());
    std::sort(unused.begin(), unused.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[paint, key] : unused) {
        if (m_bytes <= m_budget)
            break;
        m_bytes -= m_pictures.value(key).image.sizeInBytes();
        m_pictures.remove(key);
    }
}

void LabelRasterCache::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}

// Draws the caption exactly as the direct path does (QStaticText at a top-left corner on
// whole device pixels), only into a transparent picture of the target's DPI and scale.
LabelRasterCache::Picture LabelRasterCache::render(const Key &key)
{
    QFont font(key.family);
    font.setPointSizeF(key.pointSize > 0 ? key.pointSize : 1);
    font.setBold(key.bold);
    font.setItalic(key.italic);
    font.setUnderline(key.underline);

    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    setDpi(probe, key);
    const QFontMetricsF metrics(font, &probe);

    // Only the ink is kept (CJK glyphs fill about two thirds of the line height), with the
    // underline below the baseline, a slanted italic's overhang and a margin for
    // antialiasing and emboldening that the glyph metrics may leave out.
    const double ascent = metrics.ascent();
    QRectF box = metrics.tightBoundingRect(key.caption).translated(0, ascent);
    if (key.underline)
        box |= QRectF(0, ascent, metrics.horizontalAdvance(key.caption), metrics.descent());
    const double slant = key.italic ? 0.25 * metrics.height() : 0;
    const double margin = 2 + 0.05 * metrics.height();
    box.adjust(-margin - slant, -margin, margin + slant, margin);

    const double s = key.deviceScale;
    const int left = int(std::floor(box.left() * s));
    const int top = int(std::floor(box.top() * s));
    const int width = int(std::ceil(box.right() * s)) - left;
    const int height = int(std::ceil(box.bottom() * s)) - top;
    Picture picture;
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide
        || qint64(width) * height * 4 > largestPicture)
        return picture;

    picture.origin = QPoint(-left, -top);
    picture.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(s);
    setDpi(picture.image, key);
    picture.image.fill(Qt::transparent);

    QStaticText text(key.caption);
    text.setTextFormat(Qt::PlainText);
    QPainter painter(&picture.image);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(key.hints, true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba64(QRgba64::fromRgba64(key.color)));
    painter.drawStaticText(QPointF(picture.origin) / s, text);
    return picture;
}

size_t qHash(const LabelRasterCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.caption, key.family, key.pointSize, key.bold, key.italic, key.underline, key.color,
        key.deviceScale, key.dpiX, key.dpiY, key.hints.toInt());
}
