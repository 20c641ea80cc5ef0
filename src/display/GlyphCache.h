#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The glyphs of the display, kept as alpha masks and shared by every surface that paints
// it. Above Qt's limit every glyph is filled as a path on every paint, and below it Qt
// blends each glyph's coverage pixel by pixel; here each distinct character is filled
// once per face and pixel size (a screen of Chinese text holds a few hundred distinct
// characters, and the next passage mostly the same ones), and later paints blit a copy
// tinted in the label's colour, which the raster engine blends several pixels at a time.
//
// A face is the font, its point size, bold and italic, and the target's DPI and device
// scale: one entry per pixel size, so a surface at another scale has entries of its own.
// Missing glyphs are filled on worker threads: a paint hands over all it lacks at once,
// fills some itself while the workers take the rest, and waits for what is still being
// filled; a glyph is never filled twice, and is tinted in the paint's colour where it is
// filled. Glyphs wanted soon (the lines next to the screen) can be queued without
// waiting. When a paint leaves the cache over its budget, masks and tints not used by the
// last paint go, least recently used first, once the window's thread is idle again.
//
// A glyph is filled from the font file's outlines (`OutlineFont`) where that gives what
// the font system gives, and by drawing it as text otherwise.
class GlyphCache : public std::enable_shared_from_this<GlyphCache> {
public:
    struct Face {
        QString family;
        double pointSize = 0;
        bool bold = false;
        bool italic = false;
        double deviceScale = 1; // device pixels per painter pixel
        int dpiX = 96; // logical DPI the point size is resolved with
        int dpiY = 96;
        QPainter::RenderHints hints;

        friend bool operator==(const Face &, const Face &) = default;
    };

    // Horizontal positions are kept to a quarter of a device pixel, as Qt's own glyph
    // cache does; a glyph is filled once for each quarter it is drawn at.
    static constexpr int subpixelSteps = 4;

    class Glyph;

    // What a paint draws: the tinted glyph at `offset` device pixels from the whole-pixel
    // pen position (its top-left corner, as text is placed). Null image: nothing to draw
    // (a blank).
    struct Tinted {
        const QImage *image = nullptr;
        QPoint offset;
    };

    static constexpr qint64 defaultBudget = 24 * 1024 * 1024;

    explicit GlyphCache(int workers = -1);
    ~GlyphCache();
    GlyphCache(const GlyphCache &) = delete;
    GlyphCache &operator=(const GlyphCache &) = delete;

    // The cache every painter shares; it lives while any painter holds it.
    static std::shared_ptr<GlyphCache> shared();
    // That cache, when a painter holds it; null otherwise.
    static std::shared_ptr<GlyphCache> sharedIfHeld();

    // Glyphs larger than this many device pixels are drawn as paths by Qt:
    // QT_MAX_CACHED_GLYPH_SIZE when set, else Qt's own limit of 64.
    static double glyphCacheLimit();

    int faceId(const Face &face);
    const Face &face(int id) const { return *m_faces[id]; }

    static quint64 key(int faceId, char32_t character, int subpixel)
    {
        return (quint64(faceId) << 24) | (quint64(subpixel) << 21) | quint64(character & 0x1FFFFF);
    }

    // Every call between these two belongs to one paint.
    void beginPaint() { ++m_paint; }
    void endPaint();

    // A glyph a paint draws, and the colour it draws it in.
    struct Wanted {
        quint64 key;
        QRgb color;
    };

    // Queues the glyphs of `wanted` that are not kept yet; with `wait`, fills them on this
    // thread and the workers together and returns when all are there. Whoever fills a
    // glyph also tints it in the colour it was first wanted in: always when the paint
    // waits for it, and with `tintQueued` when it is only queued.
    void request(const std::vector<Wanted> &wanted, bool wait, bool tintQueued = false);
    // The display is about to be laid out in `family`: each worker opens its face now,
    // while the window's thread lays the passage out, rather than when the first glyphs
    // are handed over (a large face takes milliseconds to open on each thread).
    void openAhead(const QString &family);
    // The advances of `characters` in `face` (pixels at the face's DPI, as text layout
    // measures them). Most come from the face's tables; those that must be measured (a
    // glyph not seen before costs about as much to measure as to fill) are measured on
    // this thread and a worker together.
    std::vector<double> advances(const Face &face, const std::vector<char32_t> &characters);
    // The glyph of `key` tinted in `color`; fills it first when it is missing.
    Tinted tinted(quint64 key, QColor color);

    void setBudget(qint64 bytes) { m_budget = bytes; }
    qint64 budget() const { return m_budget; }
    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_glyphs.size()); }
    // Glyphs filled since the cache was made (the expensive part), on any thread.
    int fills() const;
    void clear();

    // Fills one character as text of `face` drawn at its top-left corner plus `subpixel`
    // quarters of a device pixel; the mask is cropped to the ink.
    static void fill(const Face &face, char32_t character, int subpixel, QImage &mask, QPoint &offset);

    struct Outlines;
    // Runs a job that reads a face's outlines, on a thread that has it open or soon will.
    using OutlineJobs = std::function<void(const std::function<void()> &)>;

private:
    using GlyphPtr = std::shared_ptr<Glyph>;

    static void fill(
        const Face &face, const Outlines &outlines, char32_t character, int subpixel, QImage &mask, QPoint &offset);

    GlyphPtr ensure(quint64 key);
    // Over the budget, lets go of the least recently used down to three quarters of it:
    // the walk over the whole cache then comes once in a while, not after every paint
    // that adds a glyph. Tints go first (a tint is made again from its mask in
    // microseconds), then glyphs; the images are let go on a worker. Run after a paint
    // that leaves the cache over its budget.
    void trim();
    // Runs `job` on a worker and waits for it; here when there is none.
    void onWorker(const std::function<void()> &job);
    void work(size_t worker);
    static void fillGlyph(Glyph &glyph);
    static qint64 footprint(const Glyph &glyph);

    std::vector<std::unique_ptr<Face>> m_faces;
    // How each face's glyphs are filled from their outlines (by face id, beside m_faces),
    // found on the thread that asks for them when the first is asked for.
    std::vector<std::shared_ptr<const Outlines>> m_outlines;
    QHash<Face, int> m_faceIds;
    QHash<quint64, GlyphPtr> m_glyphs;
    std::vector<GlyphPtr> m_uncounted; // asked for, not yet in m_bytes
    qint64 m_budget = defaultBudget;
    qint64 m_bytes = 0;
    quint64 m_paint = 0;
    bool m_trimQueued = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_queued; // workers wait for work
    std::condition_variable m_filled; // a paint waits for its glyphs
    std::deque<GlyphPtr> m_queue;
    std::deque<std::function<void()>> m_tasks; // taken before glyphs
    std::vector<QString> m_openAhead; // by worker: the family to open first, if any
    int m_fills = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

size_t qHash(const GlyphCache::Face &face, size_t seed = 0);
