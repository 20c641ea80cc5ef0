#include "display/LabelPainter.h"

#include "display/LabelModel.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

LabelPainter::LabelPainter(std::shared_ptr<GlyphCache> glyphs)
    : m_glyphs(std::move(glyphs))
{
}

void LabelPainter::paint(
    QPainter &painter, const LabelModel &model, const QRectF &target, Scale scale, const QRectF &dirty)
{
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
    m_paintedBackground = model.background;
    m_paintedImage = model.backgroundImage.cacheKey();

    // Large captions come from the glyph cache when the painter draws on whole device
    // pixels of a raster surface; other engines and rotated or sheared painters draw text.
    m_target = Target { target, scale, dirty };
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    const double deviceScale = device.m11();
    const QPaintDevice *surface = painter.device();
    if (engine && engine->type() == QPaintEngine::Raster && device.type() <= QTransform::TxScale && deviceScale > 0
        && device.m22() == deviceScale && surface) {
        m_target.glyphs = true;
        m_target.largeAbove = GlyphCache::glyphCacheLimit() * 72.0 / (surface->logicalDpiY() * deviceScale);
        m_target.device = device;
        m_target.fromDevice = device.inverted();
        m_target.face = GlyphCache::Face { {}, 0, false, false, deviceScale, surface->logicalDpiX(),
            surface->logicalDpiY(), painter.renderHints() };
    }

    GlyphCache &glyphs = *m_glyphs;
    glyphs.beginPaint();
    // Every glyph this paint lacks is filled at once, in parallel, before anything is drawn.
    m_wanted.clear();
    forEachLabel(model,
        [&](const DisplayLabel &label, ShapedText &shaped) { visitLabel(painter, label, shaped, Pass::Collect); });
    if (!m_wanted.empty())
        glyphs.request(m_wanted, true);
    forEachLabel(model, [&](const DisplayLabel &label, ShapedText &shaped) {
        // The banner's band lies over the passage and under its own caption.
        if (&shaped == &m_banner)
            paintBand(painter, model.banner());
        visitLabel(painter, label, shaped, Pass::Draw);
    });
    // Then the glyphs of the lines a screen above and below, in the background.
    m_wanted.clear();
    forEachLabel(
        model, [&](const DisplayLabel &label, ShapedText &shaped) { visitLabel(painter, label, shaped, Pass::Ahead); });
    if (!m_wanted.empty())
        glyphs.request(m_wanted, false);
    glyphs.endPaint();
}

void LabelPainter::forEachLabel(
    const LabelModel &model, const std::function<void(const DisplayLabel &, ShapedText &)> &visit)
{
    m_titles.resize(model.titles.size());
    for (size_t t = 0; t < model.titles.size(); ++t)
        visit(model.titles[t], m_titles[t]);
    const int lines = std::min(model.lineCount, int(model.lines.size()) - 1);
    if (int(m_lines.size()) <= lines)
        m_lines.resize(lines + 1);
    for (int i = 1; i <= lines; ++i)
        visit(model.lines[i], m_lines[i]);
    const int numbers = std::min(model.numCount, int(model.numbers.size()) - 1);
    if (int(m_numbers.size()) <= numbers)
        m_numbers.resize(numbers + 1);
    for (int i = 1; i <= numbers; ++i)
        visit(model.numbers[i], m_numbers[i]);
    const BannerLayer &banner = model.banner();
    if (banner.shown)
        visit(bannerCaption(banner, m_target.scale), m_banner);
    else
        m_banner.shown = false;
}

// The band follows the surface's two ratios (it spans the whole width); the caption keeps
// its proportions and is centred in the text area's scaled width.
DisplayLabel LabelPainter::bannerCaption(const BannerLayer &banner, Scale scale)
{
    const double fx = scale.x / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    DisplayLabel caption = banner.text;
    caption.left += (banner.text.width * fx - banner.captionWidth * ff) / 2 / fx;
    caption.width = banner.captionWidth;
    return caption;
}

void LabelPainter::paintBand(QPainter &painter, const BannerLayer &banner)
{
    const double fx = m_target.scale.x / twips::perPixel();
    const double fy = m_target.scale.y / twips::perPixel();
    const QRectF band(m_target.rect.left() + banner.band.left() * fx, m_target.rect.top() + banner.band.top() * fy,
        banner.band.width() * fx, banner.band.height() * fy);
    if (m_target.dirty.isNull() || band.intersects(m_target.dirty))
        painter.fillRect(band, banner.bandColor);
    m_paintedBand = { band, banner.bandColor };
}

QRectF LabelPainter::restyledArea(const LabelModel &model, const QRectF &target, Scale scale) const
{
    if (model.background != m_paintedBackground || model.backgroundImage.cacheKey() != m_paintedImage)
        return target;
    const double fx = scale.x / twips::perPixel();
    const double fy = scale.y / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    QRectF area;
    bool everything = false;
    auto check = [&](const DisplayLabel &label, const ShapedText *shaped) {
        const bool shown = label.visible && !label.caption.isEmpty();
        if (!shaped) {
            everything = everything || shown;
            return;
        }
        if (!shown && !shaped->shown)
            return;
        const QRectF box(
            target.left() + label.left * fx, target.top() + label.top * fy, label.width * ff, label.height * ff);
        if (shown == shaped->shown && box == shaped->box && label.color == shaped->color
            && label.caption == shaped->caption && label.bold == shaped->bold && label.italic == shaped->italic
            && label.underline == shaped->underline && label.fontFamily == shaped->family)
            return;
        // Glyphs may reach a little beyond the measured box: a cell either side.
        const double margin = std::max(box.height(), shaped->box.height());
        if (shown)
            area |= box.adjusted(-margin, -margin / 4, margin, margin / 4);
        if (shaped->shown)
            area |= shaped->box.adjusted(-margin, -margin / 4, margin, margin / 4);
    };
    auto shapedAt = [](const std::vector<ShapedText> &all, size_t i) { return i < all.size() ? &all[i] : nullptr; };
    for (size_t t = 0; t < model.titles.size(); ++t)
        check(model.titles[t], shapedAt(m_titles, t));
    for (int i = 1; i <= std::min(model.lineCount, int(model.lines.size()) - 1); ++i)
        check(model.lines[i], shapedAt(m_lines, size_t(i)));
    for (int i = int(model.lineCount) + 1; i < int(m_lines.size()); ++i)
        if (m_lines[i].shown)
            return target;
    for (int i = 1; i <= std::min(model.numCount, int(model.numbers.size()) - 1); ++i)
        check(model.numbers[i], shapedAt(m_numbers, size_t(i)));
    for (int i = int(model.numCount) + 1; i < int(m_numbers.size()); ++i)
        if (m_numbers[i].shown)
            return target;
    const BannerLayer &banner = model.banner();
    if (banner.shown != m_banner.shown || (banner.shown && banner.bandColor != m_paintedBand.second))
        return target;
    if (banner.shown)
        check(bannerCaption(banner, scale), &m_banner);
    if (everything)
        return target;
    return area.intersected(target);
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
    shaped.face = -1;
}

// The caption stands at the label's top-left corner, as in an auto-sized label; it is not
// clipped to the measured box, so a glyph wider than its cell still shows whole.
void LabelPainter::visitLabel(QPainter &painter, const DisplayLabel &label, ShapedText &shaped, Pass pass)
{
    if (!label.visible || label.caption.isEmpty()) {
        if (pass == Pass::Draw)
            shaped.shown = false;
        return;
    }
    const QRectF &target = m_target.rect;
    const Scale scale = m_target.scale;
    const double fx = scale.x / twips::perPixel();
    const double fy = scale.y / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    // The box keeps the caption's own proportions (font scale); only its corner follows
    // the surface's two ratios.
    const QRectF box(
        target.left() + label.left * fx, target.top() + label.top * fy, label.width * ff, label.height * ff);
    const bool onSurface = box.bottom() >= target.top() && box.top() <= target.bottom();
    if (pass == Pass::Ahead) {
        // The next screen's worth either way, for the scroll steps to come.
        if (onSurface || box.bottom() < target.top() - target.height() || box.top() > target.bottom() + target.height())
            return;
    } else {
        if (!onSurface)
            return;
        // Glyphs may reach a little beyond the measured box; allow a cell either side.
        const QRectF &dirty = m_target.dirty;
        if (!dirty.isNull()
            && (box.bottom() < dirty.top() || box.top() > dirty.bottom() || box.right() + box.height() < dirty.left()
                || box.left() - box.height() > dirty.right()))
            return;
    }

    const double pointSize = label.pointSize * scale.font;
    if (pass == Pass::Draw) {
        shaped.shown = true;
        shaped.box = box;
        shaped.color = label.color;
    }
    if (shaped.caption != label.caption || shaped.pointSize != pointSize || shaped.family != label.fontFamily
        || shaped.bold != label.bold || shaped.italic != label.italic || shaped.underline != label.underline)
        reshape(shaped, label, pointSize);
    if (m_target.glyphs && pointSize > m_target.largeAbove) {
        layOutGlyphs(shaped, label, pointSize);
        if (pass == Pass::Draw)
            drawGlyphs(painter, label, shaped, box.topLeft());
        else
            m_wanted.insert(m_wanted.end(), shaped.glyphs.begin(), shaped.glyphs.end());
        return;
    }
    if (pass != Pass::Draw)
        return;
    painter.setFont(shaped.font);
    painter.setPen(label.color);
    painter.drawStaticText(box.topLeft(), shaped.text);
}

// Each character at the pen position text layout gives it (its advance added up), split
// into whole device pixels and a quarter-pixel step that selects the glyph.
void LabelPainter::layOutGlyphs(ShapedText &shaped, const DisplayLabel &label, double pointSize)
{
    GlyphCache::Face face = m_target.face;
    face.family = label.fontFamily;
    face.pointSize = pointSize;
    face.bold = label.bold;
    face.italic = label.italic;
    const int id = m_glyphs->faceId(face);
    if (shaped.face == id)
        return;
    shaped.face = id;
    QFont font(shaped.font);
    font.setUnderline(false);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
    probe.setDotsPerMeterY(qRound(face.dpiY / 0.0254));
    const QFontMetricsF metrics(font, &probe);
    shaped.ascent = metrics.ascent();
    shaped.descent = metrics.descent();
    shaped.underlinePos = metrics.underlinePos();
    shaped.lineWidth = metrics.lineWidth();
    shaped.glyphs.clear();
    shaped.pens.clear();
    double pen = 0;
    for (char32_t c : label.caption.toUcs4()) {
        const double x = pen * face.deviceScale;
        int whole = int(std::floor(x));
        int step = int(std::lround((x - whole) * GlyphCache::subpixelSteps));
        if (step == GlyphCache::subpixelSteps) {
            ++whole;
            step = 0;
        }
        shaped.glyphs.push_back(GlyphCache::key(id, c, step));
        shaped.pens.push_back(whole);
        pen += metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    }
    shaped.advance = pen;
}

// The caption's corner goes on whole device pixels, so every glyph lands on the pixels its
// mask was filled for. The underline is drawn as text decoration is: a line of the font's
// thickness just below the baseline, from and to whole pixels.
void LabelPainter::drawGlyphs(QPainter &painter, const DisplayLabel &label, const ShapedText &shaped, QPointF topLeft)
{
    const QPointF at = m_target.device.map(topLeft);
    const QPoint corner(qRound(at.x()), qRound(at.y()));
    GlyphCache &glyphs = *m_glyphs;
    for (size_t i = 0; i < shaped.glyphs.size(); ++i) {
        const GlyphCache::Tinted glyph = glyphs.tinted(shaped.glyphs[i], label.color);
        if (!glyph.image)
            continue;
        const QPointF device(corner.x() + shaped.pens[i] + glyph.offset.x(), corner.y() + glyph.offset.y());
        painter.drawImage(m_target.fromDevice.map(device), *glyph.image);
    }
    if (!label.underline)
        return;
    const QPointF origin = m_target.fromDevice.map(QPointF(corner)) + QPointF(0, shaped.ascent);
    double offset = std::ceil(shaped.underlinePos) + 0.5;
    if (shaped.underlinePos <= shaped.descent)
        offset = std::min(offset, shaped.descent - 0.5);
    QPen pen(label.color, shaped.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QLineF(
        std::floor(origin.x()), origin.y() + offset, std::floor(origin.x() + shaped.advance), origin.y() + offset));
}

const QImage &LabelPainter::scaledBackground(const QImage &image, QSize size)
{
    if (image.cacheKey() != m_backgroundKey || m_background.size() != size) {
        m_background = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_backgroundKey = image.cacheKey();
    }
    return m_background;
}
