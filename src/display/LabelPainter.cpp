#include "display/LabelPainter.h"

#include "display/LabelModel.h"
#include "platform/Twips.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

void LabelPainter::paint(
    QPainter &painter, const LabelModel &model, const QRectF &target, Scale scale, const QRectF &dirty)
{
    m_raster.beginPaint();
    if (m_seeThrough) {
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(target, Qt::transparent);
        painter.setCompositionMode(mode);
    } else {
        painter.fillRect(target, model.background);
    }
    if (!model.backgroundImage.isNull())
        painter.drawImage(target.topLeft(), scaledBackground(model.backgroundImage, target.size().toSize()));

    m_titles.resize(model.titles.size());
    for (size_t t = 0; t < model.titles.size(); ++t)
        paintLabel(painter, model.titles[t], m_titles[t], target, scale, dirty);
    const int lines = std::min(model.lineCount, int(model.lines.size()) - 1);
    if (int(m_lines.size()) <= lines)
        m_lines.resize(lines + 1);
    for (int i = 1; i <= lines; ++i)
        paintLabel(painter, model.lines[i], m_lines[i], target, scale, dirty);
    const int numbers = std::min(model.numCount, int(model.numbers.size()) - 1);
    if (int(m_numbers.size()) <= numbers)
        m_numbers.resize(numbers + 1);
    for (int i = 1; i <= numbers; ++i)
        paintLabel(painter, model.numbers[i], m_numbers[i], target, scale, dirty);
    paintBanner(painter, model.banner(), target, scale, dirty);
    m_raster.endPaint();
}

// The band follows the surface's two ratios (it spans the whole width); the caption keeps
// its proportions and is centred in the text area's scaled width.
void LabelPainter::paintBanner(
    QPainter &painter, const BannerLayer &banner, const QRectF &target, Scale scale, const QRectF &dirty)
{
    if (!banner.shown)
        return;
    const double fx = scale.x / twips::perPixel();
    const double fy = scale.y / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    const QRectF band(target.left() + banner.band.left() * fx, target.top() + banner.band.top() * fy,
        banner.band.width() * fx, banner.band.height() * fy);
    if (dirty.isNull() || band.intersects(dirty))
        painter.fillRect(band, banner.bandColor);
    DisplayLabel caption = banner.text;
    caption.left += (banner.text.width * fx - banner.captionWidth * ff) / 2 / fx;
    caption.width = banner.captionWidth;
    paintLabel(painter, caption, m_banner, target, scale, dirty);
}

void LabelPainter::reshape(ShapedText &shaped, const DisplayLabel &label, double pointSize)
{
    shaped.caption = label.caption;
    shaped.family = label.fontFamily;
    shaped.pointSize = pointSize;
    shaped.bold = label.bold;
    shaped.italic = label.italic;
    shaped.underline = label.underline;
    shaped.font = QFont(label.fontFamily);
    shaped.font.setPointSizeF(pointSize > 0 ? pointSize : 1);
    shaped.font.setBold(label.bold);
    shaped.font.setItalic(label.italic);
    shaped.font.setUnderline(label.underline);
    shaped.text = QStaticText(label.caption);
    shaped.text.setTextFormat(Qt::PlainText);
    shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
}

// The caption stands at the label's top-left corner, as in an auto-sized label; it is not
// clipped to the measured box, so a glyph wider than its cell still shows whole.
void LabelPainter::paintLabel(QPainter &painter, const DisplayLabel &label, ShapedText &shaped, const QRectF &target,
    Scale scale, const QRectF &dirty)
{
    if (!label.visible || label.caption.isEmpty())
        return;
    const double fx = scale.x / twips::perPixel();
    const double fy = scale.y / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    // The box keeps the caption's own proportions (font scale); only its corner follows
    // the surface's two ratios.
    const QRectF box(
        target.left() + label.left * fx, target.top() + label.top * fy, label.width * ff, label.height * ff);
    if (box.bottom() < target.top() || box.top() > target.bottom())
        return;
    // Glyphs may reach a little beyond the measured box; allow a cell either side.
    if (!dirty.isNull()
        && (box.bottom() < dirty.top() || box.top() > dirty.bottom() || box.right() + box.height() < dirty.left()
            || box.left() - box.height() > dirty.right()))
        return;

    const double pointSize = label.pointSize * scale.font;
    if (paintPicture(painter, label, pointSize, box.topLeft()))
        return;
    if (shaped.caption != label.caption || shaped.pointSize != pointSize || shaped.family != label.fontFamily
        || shaped.bold != label.bold || shaped.italic != label.italic || shaped.underline != label.underline)
        reshape(shaped, label, pointSize);
    painter.setFont(shaped.font);
    painter.setPen(label.color);
    painter.drawStaticText(box.topLeft(), shaped.text);
}

// Above the glyph cache's size the raster engine fills every glyph as a path on every
// paint; such a caption is drawn once into a picture and blitted from then on. The caption
// is placed on whole device pixels so the picture lands exactly where direct drawing at
// that position would put the glyphs. Other engines and rotated or sheared painters draw
// directly.
bool LabelPainter::paintPicture(QPainter &painter, const DisplayLabel &label, double pointSize, QPointF topLeft)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform device = painter.deviceTransform();
    const double deviceScale = device.m11();
    if (device.type() > QTransform::TxScale || deviceScale <= 0 || device.m22() != deviceScale)
        return false;
    const QPaintDevice *surface = painter.device();
    if (pointSize * surface->logicalDpiY() / 72.0 * deviceScale <= LabelRasterCache::glyphCacheLimit())
        return false;

    const LabelRasterCache::Key key { label.caption, label.fontFamily, pointSize, label.bold, label.italic,
        label.underline, label.color.rgba64(), deviceScale, surface->logicalDpiX(), surface->logicalDpiY(),
        painter.renderHints() };
    const LabelRasterCache::Picture *picture = m_raster.picture(key);
    if (!picture)
        return false;
    const QPointF at = device.map(topLeft);
    const QPointF corner(qRound(at.x()) - picture->origin.x(), qRound(at.y()) - picture->origin.y());
    painter.drawImage(device.inverted().map(corner), picture->image);
    return true;
}

const QImage &LabelPainter::scaledBackground(const QImage &image, QSize size)
{
    if (image.cacheKey() != m_backgroundKey || m_background.size() != size) {
        m_background = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_backgroundKey = image.cacheKey();
    }
    return m_background;
}
