#include "display/GlyphCache.h"

#include "display/DesignAdvances.h"
#include "display/DisplayFont.h"
#include "platform/InkBounds.h"
#include "platform/OutlineFont.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QStaticText>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

// How a face's glyphs are filled from the font file's outlines: found once through the
// font system, on the thread that asks for the glyphs (the window's, which has the face
// open for layout anyway; the outlines compared with it are filled on a worker), and
// handed to whoever fills them. A worker then opens the file itself and needs nothing of
// the font system, which would otherwise open the face a second time on that thread, map
// the file again and read its glyphs there.
struct GlyphCache::Outlines {
    std::optional<OutlineFont::Source> source; // none: the font system fills
    OutlineFont::Rendering rendering = OutlineFont::Rendering::Path;
    double pixelSize = 0; // device pixels to the em
    double ascent = 0; // device pixels
};

class GlyphCache::Glyph {
public:
    enum State { Queued, Filling, Done };

    Glyph(quint64 key, const Face &face, std::shared_ptr<const Outlines> outlines)
        : key(key)
        , face(face)
        , outlines(std::move(outlines))
    {
    }

    const quint64 key;
    const Face &face; // faces are kept for the cache's life
    const std::shared_ptr<const Outlines> outlines;
    // Set before it is queued: the colour it is tinted in where it is filled, when a paint
    // waits for it.
    std::optional<QRgb> tintOnFill;
    std::atomic<int> state { Queued };
    // Written by whoever fills the glyph (alone with it while it is Filling); the UI
    // thread's once it is Done.
    QImage mask; // Format_Alpha8, device pixels
    QPoint offset;
    std::vector<std::pair<QRgb, QImage>> tints;
    // The UI thread's part.
    quint64 lastPaint = 0;
    bool counted = false; // the mask's and tints' bytes are in m_bytes
};

namespace {

void setDpi(QImage &image, const GlyphCache::Face &face)
{
    image.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(face.dpiY / 0.0254));
}

QFont fontOf(const GlyphCache::Face &face)
{
    QFont font = displayFont(face.family);
    font.setPointSizeF(face.pointSize > 0 ? face.pointSize : 1);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    return font;
}

// The mask in `color`, premultiplied, as the raster engine blends a solid pen: each of
// the 256 coverages is worked out once, then every pixel is one look-up.
QImage tint(const QImage &mask, QColor color, double deviceScale)
{
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(deviceScale);
    const QRgb premultiplied = qPremultiply(color.rgba());
    const uint alpha = qAlpha(premultiplied);
    const uint red = qRed(premultiplied);
    const uint green = qGreen(premultiplied);
    const uint blue = qBlue(premultiplied);
    auto scale = [](uint channel, uint coverage) { return (channel * coverage + 127) / 255; };
    QRgb tinted[256];
    tinted[0] = 0;
    for (uint c = 1; c < 256; ++c)
        tinted[c] = qRgba(scale(red, c), scale(green, c), scale(blue, c), scale(alpha, c));
    const int width = mask.width();
    const int height = mask.height();
    for (int y = 0; y < height; ++y) {
        const uchar *in = mask.constScanLine(y);
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = tinted[in[x]];
    }
    return image;
}

std::shared_ptr<const GlyphCache::Outlines> outlinesOf(
    const GlyphCache::Face &face, const GlyphCache::OutlineJobs &withOutlines);

std::weak_ptr<GlyphCache> &sharedInstance()
{
    static std::weak_ptr<GlyphCache> instance;
    return instance;
}

// What filling glyphs of one face needs, made once per face on each thread that fills:
// the font and its measures at the face's DPI.
struct FillFace {
    QFont font;
    std::optional<QFontMetricsF> metrics;
    QRawFont raw; // the font's own face at this size, for characters it has
    // Where its advances can be read from its tables: looked at when first measured (a
    // face only filled never needs it). The face is its thread's alone.
    mutable std::optional<std::optional<DesignAdvances>> design;
    // How its glyphs are filled from their outlines, to fill them as the font system
    // does: found at the first fill. No rendering: the font system fills.
    mutable std::optional<std::optional<OutlineFont::Rendering>> rendering;
    double height = 0;
    double ascent = 0;
    double maxWidth = 0;
};

// The faces a thread filled glyphs of lately (a few: each keeps its font engine alive).
using FillFaces = std::vector<std::pair<GlyphCache::Face, std::unique_ptr<FillFace>>>;
thread_local FillFaces *fillFaces = nullptr; // left at exit on the window's thread

const FillFace &fillFace(const GlyphCache::Face &face)
{
    constexpr size_t kept = 8;
    if (!fillFaces)
        fillFaces = new FillFaces;
    FillFaces &faces = *fillFaces;
    const auto found = std::find_if(faces.begin(), faces.end(), [&](const auto &f) { return f.first == face; });
    if (found != faces.end()) {
        std::rotate(found, found + 1, faces.end());
        return *faces.back().second;
    }
    if (faces.size() == kept)
        faces.erase(faces.begin());
    auto f = std::make_unique<FillFace>();
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    setDpi(probe, face);
    f->font = fontOf(face);
    f->metrics.emplace(f->font, &probe);
    f->height = f->metrics->height();
    f->ascent = f->metrics->ascent();
    f->maxWidth = f->metrics->maxWidth();
    f->raw = QRawFont::fromFont(QFont(f->font, &probe)); // sized at the face's DPI
    faces.emplace_back(face, std::move(f));
    return *faces.back().second;
}

// The face's own glyph for a character; 0 (its "missing" glyph) when the character
// comes from a fallback font.
quint32 glyphOf(const FillFace &f, char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    quint32 glyph = 0;
    int glyphs = 1;
    if (!f.raw.isValid() || !f.raw.glyphIndexesForChars(text.constData(), int(text.size()), &glyph, &glyphs)
        || glyphs != 1)
        return 0;
    return glyph;
}

const std::optional<DesignAdvances> &designOf(const FillFace &f)
{
    if (!f.design)
        f.design = DesignAdvances::of(f.raw);
    return *f.design;
}

// Measured by the font engine. A character of the basic plane is measured without
// shaping, as its layout does.
double measuredAdvance(const FillFace &f, char32_t character)
{
    return QChar::requiresSurrogates(character) ? f.metrics->horizontalAdvance(QString::fromUcs4(&character, 1))
                                                : f.metrics->horizontalAdvance(QChar(char16_t(character)));
}

double advanceOf(const FillFace &f, char32_t character)
{
    const std::optional<DesignAdvances> &design = designOf(f);
    if (design && QChar::category(character) != QChar::Mark_NonSpacing) {
        if (const quint32 glyph = glyphOf(f, character))
            return design->advance(glyph);
    }
    return measuredAdvance(f, character);
}

// A transparent picture of at least `width` x `rows` for one glyph, kept per thread:
// a new one for every glyph costs more in fresh pages than the glyph itself.
QImage &scratch(int width, int rows)
{
    thread_local QImage picture;
    if (picture.width() < width || picture.height() < rows)
        picture = QImage(
            std::max(width, picture.width()), std::max(rows, picture.height()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y)
        std::memset(picture.scanLine(y), 0, size_t(width) * 4);
    return picture;
}

} // namespace

GlyphCache::GlyphCache(int workers)
{
    if (workers < 0)
        workers = std::max(1, QThread::idealThreadCount() - 1);
    m_openAhead.resize(size_t(std::max(workers, 0)));
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this, i] { work(size_t(i)); });
}

GlyphCache::~GlyphCache()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        m_tasks.clear();
    }
    m_queued.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

std::shared_ptr<GlyphCache> GlyphCache::shared()
{
    std::shared_ptr<GlyphCache> cache = sharedInstance().lock();
    if (!cache) {
        cache = std::make_shared<GlyphCache>();
        sharedInstance() = cache;
    }
    return cache;
}

std::shared_ptr<GlyphCache> GlyphCache::sharedIfHeld()
{
    return sharedInstance().lock();
}

double GlyphCache::glyphCacheLimit()
{
    static const double limit = [] {
        const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return fromEnvironment > 0 ? double(fromEnvironment) : 64.0;
    }();
    return limit;
}

int GlyphCache::faceId(const Face &face)
{
    const auto found = m_faceIds.constFind(face);
    if (found != m_faceIds.cend())
        return found.value();
    const int id = int(m_faces.size());
    m_faces.push_back(std::make_unique<Face>(face));
    m_outlines.emplace_back(); // found when its first glyph is asked for
    m_faceIds.insert(face, id);
    return id;
}

GlyphCache::GlyphPtr GlyphCache::ensure(quint64 key)
{
    GlyphPtr &slot = m_glyphs[key];
    if (!slot) {
        const size_t id = size_t(key >> 24);
        if (!m_outlines[id])
            m_outlines[id] = outlinesOf(*m_faces[id], [this](const std::function<void()> &job) { onWorker(job); });
        slot = std::make_shared<Glyph>(key, *m_faces[id], m_outlines[id]);
        m_uncounted.push_back(slot);
    }
    return slot;
}

void GlyphCache::request(const std::vector<Wanted> &wanted, bool wait, bool tintQueued)
{
    std::vector<GlyphPtr> fresh;
    std::vector<GlyphPtr> needed;
    for (const Wanted &w : wanted) {
        auto found = m_glyphs.constFind(w.key);
        if (found == m_glyphs.cend()) {
            fresh.push_back(ensure(w.key));
            if (wait || tintQueued)
                fresh.back()->tintOnFill = w.color;
            if (wait)
                needed.push_back(fresh.back());
        } else if (wait && found.value()->state.load(std::memory_order_acquire) != Glyph::Done) {
            needed.push_back(found.value());
        }
    }
    std::unique_lock lock(m_mutex);
    // What a paint waits for goes first.
    if (wait)
        m_queue.insert(m_queue.begin(), fresh.begin(), fresh.end());
    else
        m_queue.insert(m_queue.end(), fresh.begin(), fresh.end());
    if (!fresh.empty())
        m_queued.notify_all();
    if (!wait)
        return;
    // This thread takes the glyphs from the far end of the list, the workers from the near.
    for (auto it = needed.rbegin(); it != needed.rend(); ++it) {
        Glyph &glyph = **it;
        if (glyph.state.load(std::memory_order_relaxed) != Glyph::Queued)
            continue;
        glyph.state.store(Glyph::Filling, std::memory_order_relaxed);
        lock.unlock();
        fillGlyph(glyph);
        lock.lock();
        glyph.state.store(Glyph::Done, std::memory_order_release);
        ++m_fills;
    }
    m_filled.wait(lock, [&] {
        return std::all_of(needed.begin(), needed.end(),
            [](const GlyphPtr &g) { return g->state.load(std::memory_order_acquire) == Glyph::Done; });
    });
}

void GlyphCache::fillGlyph(Glyph &glyph)
{
    fill(glyph.face, *glyph.outlines, char32_t(glyph.key & 0x1FFFFF), int((glyph.key >> 21) & 3), glyph.mask,
        glyph.offset);
    if (!glyph.mask.isNull() && glyph.tintOnFill)
        glyph.tints.emplace_back(
            *glyph.tintOnFill, tint(glyph.mask, QColor::fromRgba(*glyph.tintOnFill), glyph.face.deviceScale));
}

std::vector<double> GlyphCache::advances(const Face &face, const std::vector<char32_t> &characters)
{
    // Read from the face's tables these take microseconds: this thread reads them all.
    const FillFace &own = fillFace(face);
    if (m_workers.empty() || characters.size() <= 8 || designOf(own)) {
        std::vector<double> advances;
        advances.reserve(characters.size());
        for (const char32_t c : characters)
            advances.push_back(advanceOf(own, c));
        return advances;
    }
    // Measured by the engine, both threads take the next character not yet measured; the
    // worker's share is called off when it has not begun by the time this thread is
    // through.
    struct Share {
        Face face;
        std::vector<char32_t> characters;
        std::vector<double> advances;
        std::atomic<size_t> next { 0 };
        bool begun = false; // under m_mutex
        bool calledOff = false;
        bool done = false;
        void measure()
        {
            const FillFace &f = fillFace(face);
            for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < characters.size();)
                advances[i] = advanceOf(f, characters[i]);
        }
    };
    auto share = std::make_shared<Share>();
    share->face = face;
    share->characters = characters;
    share->advances.resize(characters.size());
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back([this, share] {
            {
                std::lock_guard lock(m_mutex);
                if (share->calledOff)
                    return;
                share->begun = true;
            }
            share->measure();
            std::lock_guard lock(m_mutex);
            share->done = true;
            m_filled.notify_all();
        });
        m_queued.notify_one();
    }
    share->measure();
    {
        std::unique_lock lock(m_mutex);
        if (share->begun)
            m_filled.wait(lock, [&] { return share->done; });
        else
            share->calledOff = true;
    }
    return std::move(share->advances);
}

void GlyphCache::onWorker(const std::function<void()> &job)
{
    if (m_workers.empty()) {
        job();
        return;
    }
    bool done = false; // under m_mutex
    std::unique_lock lock(m_mutex);
    m_tasks.push_back([&] {
        job();
        std::lock_guard lock(m_mutex);
        done = true;
        m_filled.notify_all();
    });
    m_queued.notify_one();
    m_filled.wait(lock, [&] { return done; });
}

void GlyphCache::openAhead(const QString &family)
{
    if (family.isEmpty() || m_workers.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        std::fill(m_openAhead.begin(), m_openAhead.end(), family);
    }
    m_queued.notify_all();
}

void GlyphCache::work(size_t worker)
{
    std::unique_lock lock(m_mutex);
    QString &openAhead = m_openAhead[worker];
    while (true) {
        m_queued.wait(lock, [&] { return m_stopping || !openAhead.isEmpty() || !m_tasks.empty() || !m_queue.empty(); });
        if (m_stopping) {
            delete fillFaces;
            fillFaces = nullptr;
            return;
        }
        if (!openAhead.isEmpty()) {
            const QString family = std::exchange(openAhead, QString());
            lock.unlock();
            OutlineFont::openAhead(family);
            lock.lock();
            continue;
        }
        if (!m_tasks.empty()) {
            const std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        GlyphPtr glyph = std::move(m_queue.front());
        m_queue.pop_front();
        if (glyph->state.load(std::memory_order_relaxed) != Glyph::Queued)
            continue;
        glyph->state.store(Glyph::Filling, std::memory_order_relaxed);
        lock.unlock();
        fillGlyph(*glyph);
        lock.lock();
        glyph->state.store(Glyph::Done, std::memory_order_release);
        ++m_fills;
        m_filled.notify_all();
    }
}

GlyphCache::Tinted GlyphCache::tinted(quint64 key, QColor color)
{
    const auto found = m_glyphs.constFind(key);
    Glyph *glyph = found != m_glyphs.cend() ? found.value().get() : nullptr;
    if (!glyph || glyph->state.load(std::memory_order_acquire) != Glyph::Done) {
        request({ { key, color.rgba() } }, true);
        glyph = m_glyphs.value(key).get();
    }
    glyph->lastPaint = m_paint;
    if (!glyph->counted) {
        glyph->counted = true;
        m_bytes += footprint(*glyph);
    }
    if (glyph->mask.isNull())
        return {};
    const QRgb rgba = color.rgba();
    for (auto &[c, image] : glyph->tints)
        if (c == rgba)
            return { &image, glyph->offset };
    glyph->tints.emplace_back(rgba, tint(glyph->mask, color, glyph->face.deviceScale));
    m_bytes += glyph->tints.back().second.sizeInBytes();
    return { &glyph->tints.back().second, glyph->offset };
}

qint64 GlyphCache::footprint(const Glyph &glyph)
{
    qint64 bytes = glyph.mask.sizeInBytes();
    for (const auto &[color, image] : glyph.tints)
        bytes += image.sizeInBytes();
    return bytes;
}

void GlyphCache::endPaint()
{
    // Glyphs filled ahead of need count from when they are there, as the most recent of
    // those this paint did not use. Only the glyphs asked for since are looked at: a
    // paint must not cost a walk over the whole cache.
    size_t kept = 0;
    for (size_t i = 0; i < m_uncounted.size(); ++i) {
        Glyph &glyph = *m_uncounted[i];
        if (glyph.counted)
            continue; // drawn, and counted, by a paint
        if (glyph.state.load(std::memory_order_acquire) == Glyph::Done) {
            glyph.counted = true;
            glyph.lastPaint = m_paint - 1;
            m_bytes += footprint(glyph);
            continue;
        }
        if (kept != i)
            m_uncounted[kept] = std::move(m_uncounted[i]);
        ++kept;
    }
    m_uncounted.resize(kept);
    if (m_bytes <= m_budget || m_trimQueued)
        return;
    // After the paint: the frame is not kept waiting for memory to be let go.
    const std::weak_ptr<GlyphCache> self = weak_from_this();
    if (self.expired() || !QCoreApplication::instance()) {
        trim();
        return;
    }
    m_trimQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
            if (const std::shared_ptr<GlyphCache> cache = self.lock())
                cache->trim();
        },
        Qt::QueuedConnection);
}

void GlyphCache::trim()
{
    m_trimQueued = false;
    if (m_bytes <= m_budget)
        return;
    const qint64 target = m_budget / 4 * 3;
    std::vector<std::pair<quint64, Glyph *>> unused;
    for (const GlyphPtr &glyph : std::as_const(m_glyphs))
        if (glyph->lastPaint != m_paint && glyph->counted)
            unused.emplace_back(glyph->lastPaint, glyph.get());
    std::sort(unused.begin(), unused.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QImage> tints;
    std::vector<GlyphPtr> glyphs;
    for (const auto &[paint, glyph] : unused) {
        if (m_bytes <= target)
            break;
        for (auto &[color, image] : glyph->tints) {
            m_bytes -= image.sizeInBytes();
            tints.push_back(std::move(image));
        }
        glyph->tints.clear();
    }
    for (const auto &[paint, glyph] : unused) {
        if (m_bytes <= target)
            break;
        m_bytes -= footprint(*glyph);
        glyphs.push_back(m_glyphs.take(glyph->key));
    }
    if (m_workers.empty())
        return;
    std::lock_guard lock(m_mutex);
    m_tasks.push_back([tints = std::make_shared<std::vector<QImage>>(std::move(tints)),
                          glyphs = std::make_shared<std::vector<GlyphPtr>>(std::move(glyphs))]() mutable {
        tints.reset();
        glyphs.reset();
    });
    m_queued.notify_one();
}

int GlyphCache::fills() const
{
    std::lock_guard lock(m_mutex);
    return m_fills;
}

void GlyphCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_glyphs.clear(); // a glyph being filled stays alive with its filler
    m_uncounted.clear();
    m_bytes = 0;
}

namespace {

void fillAsText(const GlyphCache::Face &face, const FillFace &f, char32_t character, quint32 glyph, int subpixel,
    QImage &mask, QPoint &offset);

// How the glyphs of a face are filled from the font file's outlines exactly as the font
// system fills them; none where they cannot be. Above its glyph cache's limit the font
// system fills the unhinted outline as a path; below it, its cache holds glyphs fitted
// to the pixel grid by FreeType in the way the font's configuration asks for. That way is
// found by filling a few glyphs both ways: the first that gives the same coverage at the
// same place, pixel for pixel, is used.
// The outlines' side is filled by `withOutlines`: on a worker, which has the face open
// already or is about to fill its glyphs anyway.
std::optional<OutlineFont::Rendering> renderingOf(const FillFace &f, const GlyphCache::Face &face,
    const OutlineFont::Source &source, const GlyphCache::OutlineJobs &withOutlines)
{
    const double s = face.deviceScale;
    if (f.raw.pixelSize() * s > GlyphCache::glyphCacheLimit())
        return OutlineFont::Rendering::Path;
    if (f.rendering)
        return *f.rendering;
    struct Probe {
        quint32 glyph;
        int subpixel;
        QImage mask;
        QPoint offset;
    };
    std::vector<Probe> probes;
    for (const char32_t c : { U'永', U'的' }) {
        if (const quint32 glyph = glyphOf(f, c)) {
            for (const int subpixel : { 0, 3 }) {
                Probe &probe = probes.emplace_back(Probe { glyph, subpixel, {}, {} });
                fillAsText(face, f, c, glyph, subpixel, probe.mask, probe.offset);
            }
        }
    }
    if (probes.empty()) {
        f.rendering.emplace(std::nullopt);
        return std::nullopt;
    }
    const double pixelSize = f.raw.pixelSize() * s;
    const double baseline = f.ascent * s;
    std::optional<OutlineFont::Rendering> found;
    withOutlines([&] {
        OutlineFont *outlines = OutlineFont::forThisThread(source);
        if (!outlines)
            return;
        for (const OutlineFont::Rendering rendering : OutlineFont::cachedGlyphRenderings) {
            const bool same = std::all_of(probes.begin(), probes.end(), [&](const Probe &probe) {
                QImage mask;
                QPoint offset;
                return outlines->fill(probe.glyph, pixelSize,
                           QPointF(double(probe.subpixel) / GlyphCache::subpixelSteps, baseline), rendering, mask,
                           offset)
                    && mask == probe.mask && offset == probe.offset;
            });
            if (same) {
                found = rendering;
                return;
            }
        }
    });
    f.rendering.emplace(found);
    return found;
}

// Found through the font system on this thread. A face a worker has open already is not
// opened here until this thread fills one of its glyphs: the workers start on them
// meanwhile. Emboldened, slanted or aliased text is left to the font system.
std::shared_ptr<const GlyphCache::Outlines> outlinesOf(
    const GlyphCache::Face &face, const GlyphCache::OutlineJobs &withOutlines)
{
    const FillFace &f = fillFace(face);
    auto outlines = std::make_shared<GlyphCache::Outlines>();
    const std::optional<OutlineFont::Source> source
        = face.bold || face.italic || !face.hints.testFlag(QPainter::TextAntialiasing) ? std::nullopt
                                                                                       : OutlineFont::sourceOf(f.raw);
    if (source) {
        if (const std::optional<OutlineFont::Rendering> rendering = renderingOf(f, face, *source, withOutlines)) {
            outlines->source = source;
            outlines->rendering = *rendering;
        }
    }
    outlines->pixelSize = f.raw.pixelSize() * face.deviceScale;
    outlines->ascent = f.ascent * face.deviceScale;
    return outlines;
}

} // namespace

void GlyphCache::fill(const Face &face, char32_t character, int subpixel, QImage &mask, QPoint &offset)
{
    fill(face, *outlinesOf(face, [](const std::function<void()> &job) { job(); }), character, subpixel, mask, offset);
}

// Each character is filled from the font file's outlines where that gives what the font
// system gives; otherwise as text drawn at a glyph's corner (its top-left plus the
// subpixel), in white, into a transparent picture of the target's DPI and scale, then kept
// as coverage only.
void GlyphCache::fill(
    const Face &face, const Outlines &outlines, char32_t character, int subpixel, QImage &mask, QPoint &offset)
{
    if (outlines.source) {
        if (OutlineFont *font = OutlineFont::forThisThread(*outlines.source)) {
            // A character the face lacks comes from a fallback font: drawn as text.
            if (const quint32 glyph = font->glyphIndex(character)) {
                if (font->fill(glyph, outlines.pixelSize, QPointF(double(subpixel) / subpixelSteps, outlines.ascent),
                        outlines.rendering, mask, offset))
                    return;
            }
        }
    }
    const FillFace &f = fillFace(face);
    fillAsText(face, f, character, glyphOf(f, character), subpixel, mask, offset);
}

namespace {

// Drawn exactly as the caption would be (QStaticText at a top-left corner), one character
// into a transparent picture of the target's DPI and scale. A character the face has is
// drawn as that one glyph, which the raster engine fills the same way without measuring
// it first (measuring a hinted glyph costs as much again as filling it); one that comes
// from a fallback font is drawn as text.
void fillAsText(const GlyphCache::Face &face, const FillFace &f, char32_t character, quint32 glyph, int subpixel,
    QImage &mask, QPoint &offset)
{
    // Room for antialiasing, emboldening and a slanted italic's overhang either side.
    const double s = face.deviceScale;
    const int pad = int(std::ceil((2 + 0.05 * f.height + (face.italic ? 0.25 * f.height : 0)) * s));
    const QString text = QString::fromUcs4(&character, 1);
    const double advance = glyph != 0 ? f.maxWidth : measuredAdvance(f, character);
    const int width = int(std::ceil(advance * s)) + 2 * pad + 1;
    const int rows = int(std::ceil(f.height * s)) + 2 * pad;
    QImage &picture = scratch(width, rows);
    picture.setDevicePixelRatio(s);
    setDpi(picture, face);
    {
        QPainter painter(&picture);
        painter.setClipRect(QRectF(0, 0, width / s, rows / s));
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(face.hints, true);
        painter.setPen(Qt::white);
        const QPointF corner = QPointF(pad + double(subpixel) / GlyphCache::subpixelSteps, pad) / s;
        if (glyph != 0) {
            QGlyphRun run;
            run.setRawFont(f.raw);
            run.setGlyphIndexes({ glyph });
            run.setPositions({ QPointF(0, f.ascent) });
            painter.drawGlyphRun(corner, run);
        } else {
            QStaticText caption(text);
            caption.setTextFormat(Qt::PlainText);
            painter.setFont(f.font);
            painter.drawStaticText(corner, caption);
        }
    }

    const QRect ink
        = inkBounds<QRgb>(width, rows, [&](int y) { return reinterpret_cast<const QRgb *>(picture.constScanLine(y)); });
    if (ink.isNull()) {
        mask = QImage();
        offset = QPoint();
        return;
    }
    mask = QImage(ink.size(), QImage::Format_Alpha8);
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y)) + ink.left();
        uchar *out = mask.scanLine(y - ink.top());
        for (int x = 0; x < mask.width(); ++x)
            out[x] = uchar(qAlpha(row[x]));
    }
    offset = ink.topLeft() - QPoint(pad, pad);
}

} // namespace

size_t qHash(const GlyphCache::Face &face, size_t seed)
{
    return qHashMulti(seed, face.family, face.pointSize, face.bold, face.italic, face.deviceScale, face.dpiX, face.dpiY,
        face.hints.toInt());
}
