#pragma once

#include "display/GlyphCache.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStaticText>
#include <QTimer>
#include <QTransform>

#include <functional>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class LabelModel;
struct BannerLayer;
class QPainter;
struct DisplayLabel;

// How a surface scales the display area: horizontal positions by x, vertical ones by y,
// font sizes by font (the second screen: the width ratio, the height ratio and the
// smaller of the two).
struct PaintScale {
    double x = 1.0;
    double y = 1.0;
    double font = 1.0;
    static PaintScale uniform(double s) { return { s, s, s }; }
};

// Paints a label model: background colour, stretched background picture, then the visible
// titles, lines, numbers and banner. The one renderer for the display area, the second
// screen and pictures made in tests. Keeps fonts, the shaped text of every label and the
// scaled background between paints (a scroll step only moves labels), so one painter per
// surface. On a raster surface captions are drawn glyph by glyph from the glyph cache all
// painters share; a paint first measures every character it has not measured yet and has
// every glyph it lacks filled, each at once and on the workers too, then queues those of
// the lines just outside the surface, so a scroll step finds them there.
class LabelPainter {
public:
    using Scale = PaintScale;

    explicit LabelPainter(std::shared_ptr<GlyphCache> glyphs = GlyphCache::shared());

    // `target` is the display area in the painter's pixels; label positions (twips) and
    // font sizes are multiplied by `scale`. Labels entirely outside `dirty` (pixels; null
    // = everything) are skipped.
    void paint(QPainter &painter, const LabelModel &model, const QRectF &target, Scale scale = {},
        const QRectF &dirty = QRectF());

    // After a change of colours or styles only: the area (pixels) of the labels that now
    // look different from this painter's last paint of them; null when nothing differs,
    // the whole target when more than labels changed.
    QRectF restyledArea(const LabelModel &model, const QRectF &target, Scale scale) const;
    // After any change of the model: the rectangle around the pixels where a paint now
    // would differ from this painter's last paint (boxes of labels moved, restyled, shown,
    // hidden or changed, with a margin for the glyphs); the whole target when the
    // background or the banner changed. One rectangle: under a clip of many the raster
    // engine blends every glyph span by span (handing the spans to its thread pool), under
    // one it blits them whole, and painting a little more than changed shows nothing old.
    QRect changedArea(const LabelModel &model, const QRectF &target, Scale scale) const;
    // The surface's pixels were moved down by `dy` pixels: what this painter last painted
    // moved with them.
    void movePainted(double dy);

    // What painting `next` on this surface, as last painted, would take: the characters of
    // its new faces measured, and the glyphs of the screen's labels queued for the workers,
    // tinted as they are filled, one face a turn of the event loop (finding how a new face
    // is filled takes the window's thread a while). Nothing is drawn, and this
    // painter's own captions stay shaped for its model. Does nothing before the first
    // paint through the glyph cache.
    void prepare(const LabelModel &next);

    // The background colour painted as transparent pixels (the window shows what lies
    // behind it); the background picture is still drawn.
    void setBackgroundSeeThrough(bool on) { m_seeThrough = on; }
    bool backgroundSeeThrough() const { return m_seeThrough; }

    GlyphCache &glyphCache() { return *m_glyphs; }
    const GlyphCache &glyphCache() const { return *m_glyphs; }

private:
    struct ShapedText {
        QString caption;
        QString family;
        double pointSize = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QFont font;
        QStaticText text;
        // Through the glyph cache: the glyph of each character (its key at step 0) and its
        // pen position in device pixels from the caption's corner, for the face `face`.
        int face = -1;
        std::vector<quint64> glyphs;
        std::vector<double> pens;
        bool nearestStep = false;
        bool marks = false; // the caption holds combining marks
        bool chinese = true; // Han, Bopomofo and common characters only
        double advance = 0; // painter pixels, for the underline
        double ascent = 0;
        double descent = 0;
        double underlinePos = 0;
        double lineWidth = 1;
        // As last painted.
        QColor color;
        QRectF box;
        bool shown = false;
    };

    struct FaceMetrics {
        double ascent = 0;
        double descent = 0;
        double underlinePos = 0;
        double lineWidth = 1;
        std::unordered_map<char32_t, double> advances; // painter pixels
    };

    // What one paint is drawn with (the painter's engine, transform and DPI).
    struct Target {
        QRectF rect;
        Scale scale;
        QRectF dirty;
        bool glyphs = false; // captions come from the glyph cache
        double largeAbove = 0; // point size above which the raster engine fills paths
        QTransform device;
        QTransform fromDevice;
        GlyphCache::Face face; // DPI, device scale and hints of the surface
    };
    enum class Pass { Measure, Collect, Ahead, Draw };

    static DisplayLabel bannerCaption(const BannerLayer &banner, Scale scale);
    void paintBand(QPainter &painter, const BannerLayer &banner);
    void forEachLabel(const LabelModel &model, const std::function<void(const DisplayLabel &, ShapedText &)> &visit);
    // Measures the characters of faces not measured yet, for the labels a paint lays out.
    void measureNewFaces(const LabelModel &model);
    // The glyphs of `model`'s labels that `pass` asks for, into m_wanted.
    void collect(const LabelModel &model, QPainter *painter, Pass pass);
    // `painter` is needed by Pass::Draw only.
    void visitLabel(QPainter *painter, const DisplayLabel &label, ShapedText &shaped, Pass pass);
    void drawGlyphs(QPainter &painter, const DisplayLabel &label, const ShapedText &shaped, QPointF at);
    int faceOf(const DisplayLabel &label, double pointSize);
    void gatherUnmeasured(const ShapedText &shaped, const DisplayLabel &label, double pointSize);
    void layOutGlyphs(ShapedText &shaped, const DisplayLabel &label, double pointSize);
    FaceMetrics &faceMetrics(int face, const QFont &captionFont);
    static std::pair<quint64, int> placed(const ShapedText &shaped, size_t i, double cornerX);
    static void reshape(ShapedText &shaped, const DisplayLabel &label, double pointSize);
    const QImage &scaledBackground(const QImage &image, QSize size);

    std::vector<ShapedText> m_titles;
    std::vector<ShapedText> m_lines;
    std::vector<ShapedText> m_numbers;
    ShapedText m_banner;
    std::pair<QRectF, QColor> m_paintedBand;
    std::shared_ptr<GlyphCache> m_glyphs;
    Target m_target;
    std::vector<GlyphCache::Wanted> m_wanted;
    std::unordered_map<int, std::vector<char32_t>> m_unmeasured; // by face
    std::unordered_map<int, FaceMetrics> m_faceMetrics;
    QImage m_background;
    qint64 m_backgroundKey = 0;
    QColor m_paintedBackground;
    qint64 m_paintedImage = 0;
    bool m_seeThrough = false;
    // Shapes the captions of the models prepare() is given, apart from this one's.
    std::unique_ptr<LabelPainter> m_rehearsal;
    // The glyphs prepare() found, a face each, still to be queued; one a turn.
    std::vector<std::vector<GlyphCache::Wanted>> m_prepared;
    QTimer m_preparing;
};
