#include "display/LabelPainter.h"

#include "display/DisplayFont.h"
#include "display/LabelModel.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Whether an opaque picture drawn at the target's corner covers every pixel of the target:
// whole pixels of the device, the picture's size, nothing to blend. The background colour
// under it would then never show (a scroll step over a photograph repaints the whole
// surface, and filling it first costs as much as a copy of it).
bool coversWhole(const QPainter &painter, const QImage &picture, const QRectF &target)
{
    const QTransform device = painter.deviceTransform();
    return !picture.hasAlphaChannel() && device.type() <= QTransform::TxTranslate && target == QRectF(target.toRect())
        && QSizeF(picture.size()) == target.size() && picture.devicePixelRatio() == 1.0
        && device.dx() == std::round(device.dx()) && device.dy() == std::round(device.dy()) && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

LabelPainter::LabelPainter(std::shared_ptr<GlyphCache> glyphs)
    : m_glyphs(std::move(glyphs))
{
    m_preparing.setInterval(0);
    QObject::connect(&m_preparing, &QTimer::timeout, [this] {
        if (!m_prepared.empty()) {
            m_glyphs->request(m_prepared.back(), false, true);
            m_prepared.pop_back();
        }
        if (m_prepared.empty())
            m_preparing.stop();
    });
}

void LabelPainter::paint(
    QPainter &painter, const LabelModel &model, const QRectF &target, Scale scale, const QRectF &dirty)
{
    const QImage *picture = model.backgroundImage().isNull()
        ? nullptr
        : &scaledBackground(model.backgroundImage(), target.size().toSize());
    if (m_seeThrough) {
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(target, Qt::transparent);
        painter.setCompositionMode(mode);
    } else if (!picture || !coversWhole(painter, *picture, target)) {
        painter.fillRect(target, model.background());
    }
    if (picture)
        painter.drawImage(target.topLeft(), *picture);
    m_paintedBackground = model.background();
    m_paintedImage = model.backgroundImage().cacheKey();

    // Captions come from the glyph cache when the painter draws on whole device pixels of
    // a raster surface; other engines and rotated or sheared painters draw text.
    m_target = Target {};
    m_target.rect = target;
    m_target.scale = scale;
    m_target.dirty = dirty;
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
    measureNewFaces(model);
    // Every glyph this paint lacks is filled at once, in parallel, before anything is drawn.
    collect(model, &painter, Pass::Collect);
    if (!m_wanted.empty())
        glyphs.request(m_wanted, true);
    forEachLabel(model, [&](const DisplayLabel &label, ShapedText &shaped) {
        // The banner's band lies over the passage and under its own caption.
        if (&shaped == &m_banner)
            paintBand(painter, model.banner());
        visitLabel(&painter, label, shaped, Pass::Draw);
    });
    // Then the glyphs of the lines a screen above and below, in the background.
    collect(model, &painter, Pass::Ahead);
    if (!m_wanted.empty())
        glyphs.request(m_wanted, false);
    glyphs.endPaint();
}

// The characters of new faces are measured at once, in parallel, before the captions are
// laid out glyph by glyph.
void LabelPainter::measureNewFaces(const LabelModel &model)
{
    m_unmeasured.clear();
    forEachLabel(model,
        [&](const DisplayLabel &label, ShapedText &shaped) { visitLabel(nullptr, label, shaped, Pass::Measure); });
    for (const auto &[face, characters] : m_unmeasured) {
        const std::vector<double> advances = m_glyphs->advances(m_glyphs->face(face), characters);
        std::unordered_map<char32_t, double> &known = m_faceMetrics.at(face).advances;
        for (size_t i = 0; i < characters.size(); ++i)
            known[characters[i]] = advances[i];
    }
}

void LabelPainter::collect(const LabelModel &model, QPainter *painter, Pass pass)
{
    m_wanted.clear();
    forEachLabel(
        model, [&](const DisplayLabel &label, ShapedText &shaped) { visitLabel(painter, label, shaped, pass); });
}

void LabelPainter::prepare(const LabelModel &next)
{
    if (!m_target.glyphs)
        return;
    if (!m_rehearsal)
        m_rehearsal = std::make_unique<LabelPainter>(m_glyphs);
    LabelPainter &rehearsal = *m_rehearsal;
    rehearsal.m_target = m_target;
    rehearsal.m_target.dirty = QRectF();
    rehearsal.measureNewFaces(next);
    rehearsal.collect(next, nullptr, Pass::Collect);
    // By face, the one with the most glyphs (the verses') queued first.
    std::unordered_map<quint64, std::vector<GlyphCache::Wanted>> byFace;
    for (const GlyphCache::Wanted &wanted : rehearsal.m_wanted)
        byFace[wanted.key >> 24].push_back(wanted);
    m_prepared.clear();
    for (auto &[face, wanted] : byFace)
        m_prepared.push_back(std::move(wanted));
    std::sort(m_prepared.begin(), m_prepared.end(), [](const auto &a, const auto &b) { return a.size() < b.size(); });
    if (!m_prepared.empty())
        m_preparing.start();
}

void LabelPainter::forEachLabel(
    const LabelModel &model, const std::function<void(const DisplayLabel &, ShapedText &)> &visit)
{
    m_titles.resize(model.titles().size());
    for (size_t t = 0; t < model.titles().size(); ++t)
        visit(model.titles()[t], m_titles[t]);
    const int lines = std::min(model.lineCount(), int(model.lines().size()) - 1);
    if (int(m_lines.size()) <= lines)
        m_lines.resize(lines + 1);
    for (int i = 1; i <= lines; ++i)
        visit(model.lines()[i], m_lines[i]);
    const int numbers = std::min(model.numCount(), int(model.numbers().size()) - 1);
    if (int(m_numbers.size()) <= numbers)
        m_numbers.resize(numbers + 1);
    for (int i = 1; i <= numbers; ++i)
        visit(model.numbers()[i], m_numbers[i]);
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
    const QRect changed = changedArea(model, target, scale);
    if (changed.isEmpty())
        return {};
    const QRectF area = QRectF(changed).intersected(target);
    return area.contains(target) ? target : area;
}

namespace {

// Boxes computed two ways (a move, then a paint) may differ in the last bits.
bool sameBox(const QRectF &a, const QRectF &b)
{
    constexpr double epsilon = 1e-6;
    return std::abs(a.left() - b.left()) < epsilon && std::abs(a.top() - b.top()) < epsilon
        && std::abs(a.width() - b.width()) < epsilon && std::abs(a.height() - b.height()) < epsilon;
}

} // namespace

QRect LabelPainter::changedArea(const LabelModel &model, const QRectF &target, Scale scale) const
{
    const QRect whole = target.toAlignedRect();
    if (model.background() != m_paintedBackground || model.backgroundImage().cacheKey() != m_paintedImage)
        return whole;
    const BannerLayer &banner = model.banner();
    if (banner.shown != m_banner.shown || (banner.shown && banner.bandColor != m_paintedBand.second))
        return whole;
    const double fx = scale.x / twips::perPixel();
    const double fy = scale.y / twips::perPixel();
    const double ff = scale.font / twips::perPixel();
    QRect area;
    auto add = [&](const QRectF &box, double margin) {
        // Glyphs may reach a little beyond the measured box: a cell either side.
        const QRect r = box.adjusted(-margin, -margin / 4, margin, margin / 4).toAlignedRect() & whole;
        if (!r.isEmpty())
            area |= r;
    };
    auto check = [&](const DisplayLabel &label, const ShapedText *shaped) {
        const bool shown = label.visible && !label.caption.isEmpty();
        const bool wasShown = shaped && shaped->shown;
        if (!shown && !wasShown)
            return;
        const QRectF box(
            target.left() + label.left * fx, target.top() + label.top * fy, label.width * ff, label.height * ff);
        if (shown && wasShown && sameBox(box, shaped->box) && label.color == shaped->color
            && label.caption == shaped->caption && label.pointSize * scale.font == shaped->pointSize
            && label.bold == shaped->bold && label.italic == shaped->italic && label.underline == shaped->underline
            && label.fontFamily == shaped->family)
            return;
        const double margin = std::max(shown ? box.height() : 0.0, wasShown ? shaped->box.height() : 0.0);
        if (shown)
            add(box, margin);
        if (wasShown)
            add(shaped->box, margin);
    };
    auto shapedAt = [](const std::vector<ShapedText> &all, size_t i) { return i < all.size() ? &all[i] : nullptr; };
    for (size_t t = 0; t < model.titles().size(); ++t)
        check(model.titles()[t], shapedAt(m_titles, t));
    const int lines = std::min(model.lineCount(), int(model.lines().size()) - 1);
    for (int i = 1; i <= lines; ++i)
        check(model.lines()[i], shapedAt(m_lines, size_t(i)));
    for (int i = lines + 1; i < int(m_lines.size()); ++i)
        if (m_lines[i].shown)
            add(m_lines[i].box, m_lines[i].box.height());
    const int numbers = std::min(model.numCount(), int(model.numbers().size()) - 1);
    for (int i = 1; i <= numbers; ++i)
        check(model.numbers()[i], shapedAt(m_numbers, size_t(i)));
    for (int i = numbers + 1; i < int(m_numbers.size()); ++i)
        if (m_numbers[i].shown)
            add(m_numbers[i].box, m_numbers[i].box.height());
    if (banner.shown) {
        const QRectF band(target.left() + banner.band.left() * fx, target.top() + banner.band.top() * fy,
            banner.band.width() * fx, banner.band.height() * fy);
        if (band != m_paintedBand.first)
            return whole;
        check(bannerCaption(banner, scale), &m_banner);
    }
    return area;
}

void LabelPainter::movePainted(double dy)
{
    for (std::vector<ShapedText> *all : { &m_titles, &m_lines, &m_numbers })
        for (ShapedText &shaped : *all)
            shaped.box.translate(0, dy);
}

void LabelPainter::reshape(ShapedText &shaped, const DisplayLabel &label, double pointSize)
{
    shaped.caption = label.caption;
    shaped.family = label.fontFamily;
    shaped.pointSize = pointSize;
    shaped.bold = label.bold;
    shaped.italic = label.italic;
    shaped.underline = label.underline;
    shaped.font = displayFont(label.fontFamily);
    shaped.font.setPointSizeF(pointSize > 0 ? pointSize : 1);
    shaped.font.setBold(label.bold);
    shaped.font.setItalic(label.italic);
    shaped.font.setUnderline(label.underline);
    shaped.marks = false;
    shaped.chinese = true;
    for (char32_t c : label.caption.toUcs4()) {
        shaped.marks = shaped.marks || QChar::isMark(c);
        const QChar::Script script = QChar::script(c);
        shaped.chinese = shaped.chinese
            && (script == QChar::Script_Han || script == QChar::Script_Common || script == QChar::Script_Bopomofo);
    }
    shaped.text = QStaticText(label.caption);
    shaped.text.setTextFormat(Qt::PlainText);
    shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
    shaped.face = -1;
}

// The caption stands at the label's top-left corner, as in an auto-sized label; it is not
// clipped to the measured box, so a glyph wider than its cell still shows whole.
void LabelPainter::visitLabel(QPainter *painter, const DisplayLabel &label, ShapedText &shaped, Pass pass)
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
    // The next screen's worth either way, for the scroll steps to come.
    const bool ahead = !onSurface && box.bottom() >= target.top() - target.height()
        && box.top() <= target.bottom() + target.height();
    // Glyphs may reach a little beyond the measured box; allow a cell either side.
    const QRectF &dirty = m_target.dirty;
    const bool outsideDirty = !dirty.isNull()
        && (box.bottom() < dirty.top() || box.top() > dirty.bottom() || box.right() + box.height() < dirty.left()
            || box.left() - box.height() > dirty.right());
    if (pass == Pass::Ahead) {
        if (!ahead)
            return;
    } else if (pass == Pass::Measure) {
        // What the other passes lay out.
        if (!ahead && (!onSurface || outsideDirty))
            return;
    } else {
        if (!onSurface) {
            if (pass == Pass::Draw)
                shaped.shown = false;
            return;
        }
        if (outsideDirty)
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
    // One glyph per character holds for Chinese text, digits and punctuation; text that
    // needs shaping (combining marks, other scripts: a translation) is drawn as text when
    // it is small, and as text whenever it carries marks.
    if (m_target.glyphs && !shaped.marks && (pointSize > m_target.largeAbove || shaped.chinese)) {
        if (pass == Pass::Measure) {
            gatherUnmeasured(shaped, label, pointSize);
            return;
        }
        layOutGlyphs(shaped, label, pointSize);
        const QPointF corner = m_target.device.map(box.topLeft());
        if (pass == Pass::Draw) {
            drawGlyphs(*painter, label, shaped, corner);
        } else {
            for (size_t i = 0; i < shaped.glyphs.size(); ++i)
                m_wanted.push_back({ placed(shaped, i, corner.x()).first, label.color.rgba() });
        }
        return;
    }
    if (pass != Pass::Draw)
        return;
    painter->setFont(shaped.font);
    painter->setPen(label.color);
    painter->drawStaticText(box.topLeft(), shaped.text);
}

int LabelPainter::faceOf(const DisplayLabel &label, double pointSize)
{
    GlyphCache::Face face = m_target.face;
    face.family = label.fontFamily;
    face.pointSize = pointSize;
    face.bold = label.bold;
    face.italic = label.italic;
    return m_glyphs->faceId(face);
}

// The characters of a caption about to be laid out in a face that it has not measured.
void LabelPainter::gatherUnmeasured(const ShapedText &shaped, const DisplayLabel &label, double pointSize)
{
    const int id = faceOf(label, pointSize);
    if (shaped.face == id)
        return;
    FaceMetrics &metrics = faceMetrics(id, shaped.font);
    for (char32_t c : label.caption.toUcs4())
        if (metrics.advances.try_emplace(c, 0.0).second)
            m_unmeasured[id].push_back(c);
}

// Each character at the pen position text layout gives it (its advance added up), in
// device pixels from the caption's corner.
void LabelPainter::layOutGlyphs(ShapedText &shaped, const DisplayLabel &label, double pointSize)
{
    const int id = faceOf(label, pointSize);
    if (shaped.face == id)
        return;
    const GlyphCache::Face &face = m_glyphs->face(id);
    shaped.face = id;
    // Sizes the raster engine caches itself are placed as it places them (the quarter
    // pixel below the pen); larger ones, which it fills as paths, at the nearest quarter.
    shaped.nearestStep = pointSize > m_target.largeAbove;
    FaceMetrics &metrics = faceMetrics(id, shaped.font);
    shaped.ascent = metrics.ascent;
    shaped.descent = metrics.descent;
    shaped.underlinePos = metrics.underlinePos;
    shaped.lineWidth = metrics.lineWidth;
    shaped.glyphs.clear();
    shaped.pens.clear();
    double pen = 0;
    for (char32_t c : label.caption.toUcs4()) {
        shaped.glyphs.push_back(GlyphCache::key(id, c, 0));
        shaped.pens.push_back(pen * face.deviceScale);
        auto [advance, fresh] = metrics.advances.try_emplace(c, 0.0);
        if (fresh)
            advance->second = m_glyphs->advances(face, { c }).front();
        pen += advance->second;
    }
    shaped.advance = pen;
}

// The measures of a face, taken once: a new layout measures the same characters again.
LabelPainter::FaceMetrics &LabelPainter::faceMetrics(int face, const QFont &captionFont)
{
    auto found = m_faceMetrics.find(face);
    if (found != m_faceMetrics.end())
        return found->second;
    const GlyphCache::Face &f = m_glyphs->face(face);
    QFont font(captionFont);
    font.setUnderline(false);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(f.dpiX / 0.0254));
    probe.setDotsPerMeterY(qRound(f.dpiY / 0.0254));
    const QFontMetricsF metrics(font, &probe);
    FaceMetrics &m = m_faceMetrics[face];
    m.ascent = metrics.ascent();
    m.descent = metrics.descent();
    m.underlinePos = metrics.underlinePos();
    m.lineWidth = metrics.lineWidth();
    return m;
}

// Glyph i of a caption whose corner is at `cornerX` device pixels: its key, with the
// quarter-pixel step its position selects, and the whole device pixel it starts at.
std::pair<quint64, int> LabelPainter::placed(const ShapedText &shaped, size_t i, double cornerX)
{
    const double x = cornerX + shaped.pens[i];
    int whole = int(std::floor(x));
    const double fraction = (x - whole) * GlyphCache::subpixelSteps;
    int step = shaped.nearestStep ? int(std::lround(fraction)) : int(std::floor(fraction + 1e-9));
    if (step >= GlyphCache::subpixelSteps) {
        ++whole;
        step = 0;
    }
    return { shaped.glyphs[i] | (quint64(step) << 21), whole };
}

// Rows go on whole device pixels, so every glyph lands on the pixels its mask was filled
// for. The underline is drawn as text decoration is: a line of the font's thickness just
// below the baseline, from and to whole pixels.
void LabelPainter::drawGlyphs(QPainter &painter, const DisplayLabel &label, const ShapedText &shaped, QPointF at)
{
    // The raster engine puts a cached glyph's baseline on the nearest row, a filled path's
    // corner where it falls (here: the nearest row).
    const double ascent = shaped.ascent * m_target.face.deviceScale;
    const int top = shaped.nearestStep ? qRound(at.y()) : qRound(at.y() + ascent) - qRound(ascent);
    GlyphCache &glyphs = *m_glyphs;
    for (size_t i = 0; i < shaped.glyphs.size(); ++i) {
        const auto [key, whole] = placed(shaped, i, at.x());
        const GlyphCache::Tinted glyph = glyphs.tinted(key, label.color);
        if (!glyph.image)
            continue;
        const QPointF device(whole + glyph.offset.x(), top + glyph.offset.y());
        painter.drawImage(m_target.fromDevice.map(device), *glyph.image);
    }
    if (!label.underline)
        return;
    const QPointF origin = m_target.fromDevice.map(QPointF(at.x(), top)) + QPointF(0, shaped.ascent);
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
