#pragma once

#include "display/LabelRasterCache.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStaticText>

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
// titles, lines, numbers and the banner (band and text). The one renderer for the display
// area, the second screen and pictures made in tests. Keeps fonts, the shaped text of every label and the
// scaled background between paints (a scroll step only moves labels), so one painter per
// surface. Captions too large for the raster engine's glyph cache (a stretched display
// scales fonts several times) are drawn from cached pictures on whole device pixels.
class LabelPainter {
public:
    using Scale = PaintScale;

    // `target` is the display area in the painter's pixels; label positions (twips) and
    // font sizes are multiplied by `scale`. Labels entirely outside `dirty` (pixels; null
    // = everything) are skipped.
    void paint(QPainter &painter, const LabelModel &model, const QRectF &target, Scale scale = {},
        const QRectF &dirty = QRectF());

    // The background colour painted as transparent pixels (the window shows what lies
    // behind it); the background picture is still drawn.
    void setBackgroundSeeThrough(bool on) { m_seeThrough = on; }
    bool backgroundSeeThrough() const { return m_seeThrough; }

    LabelRasterCache &rasterCache() { return m_raster; }
    const LabelRasterCache &rasterCache() const { return m_raster; }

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
    };

    void paintLabel(QPainter &painter, const DisplayLabel &label, ShapedText &shaped, const QRectF &target, Scale scale,
        const QRectF &dirty);
    void paintBanner(
        QPainter &painter, const BannerLayer &banner, const QRectF &target, Scale scale, const QRectF &dirty);
    bool paintPicture(QPainter &painter, const DisplayLabel &label, double pointSize, QPointF topLeft);
    static void reshape(ShapedText &shaped, const DisplayLabel &label, double pointSize);
    const QImage &scaledBackground(const QImage &image, QSize size);

    std::vector<ShapedText> m_titles;
    std::vector<ShapedText> m_lines;
    std::vector<ShapedText> m_numbers;
    ShapedText m_banner;
    LabelRasterCache m_raster;
    QImage m_background;
    qint64 m_backgroundKey = 0;
    bool m_seeThrough = false;
};
