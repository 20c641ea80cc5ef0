#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

// Pictures of labels whose glyphs are too large for the raster engine's glyph cache. Above
// that size Qt fills every glyph as a path on every paint, so the caption is drawn once
// into a transparent picture and later paints only blit it. A picture depends on nothing
// but its key; a new caption, font or colour is a new key and is rendered at its first
// paint. Pictures not used by the paint in progress are dropped, least recently used
// first, while all pictures together take more than the budget.
class LabelRasterCache {
public:
    struct Key {
        QString caption;
        QString family;
        double pointSize = 0; // the size the label is painted at
        bool bold = false;
        bool italic = false;
        bool underline = false;
        quint64 color = 0; // QColor::rgba64()
        double deviceScale = 1; // device pixels per painter pixel
        int dpiX = 96; // logical DPI the point size is resolved with
        int dpiY = 96;
        QPainter::RenderHints hints;

        friend bool operator==(const Key &, const Key &) = default;
    };

    struct Picture {
        QImage image; // premultiplied ARGB, device pixel ratio = deviceScale
        QPoint origin; // device pixels from the image's corner to the caption's top-left
        quint64 lastPaint = 0;
    };

    static constexpr qint64 defaultBudget = 32 * 1024 * 1024;

    // Glyphs larger than this many device pixels are drawn as paths: QT_MAX_CACHED_GLYPH_SIZE
    // when set, else Qt's own limit of 64 (64 itself is still cached; 65 is ~17 times slower).
    static double glyphCacheLimit();

    // The picture for `key`, rendered now when it is not kept; null when the caption would
    // make a picture too large to keep (the caller draws it directly).
    const Picture *picture(const Key &key);

    // Every picture() between these two belongs to one paint; endPaint() drops pictures
    // that paint did not use while the cache is over budget.
    void beginPaint() { ++m_paint; }
    void endPaint();

    void setBudget(qint64 bytes) { m_budget = bytes; }
    qint64 budget() const { return m_budget; }
    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_pictures.size()); }
    // Pictures rendered since the cache was made (the expensive part).
    int renders() const { return m_renders; }
    void clear();

private:
    static Picture render(const Key &key);

    QHash<Key, Picture> m_pictures;
    qint64 m_budget = defaultBudget;
    qint64 m_bytes = 0;
    quint64 m_paint = 0;
    int m_renders = 0;
};

size_t qHash(const LabelRasterCache::Key &key, size_t seed = 0);
