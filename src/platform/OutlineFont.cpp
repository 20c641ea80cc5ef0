#include "platform/OutlineFont.h"

#include "platform/InkBounds.h"

#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#if SORVEL_HAVE_FREETYPE
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if SORVEL_HAVE_FREETYPE

namespace {

// The largest size filled here, in device pixels to the em (a 1000-pt character on a
// high-DPI projector is still under it); anything larger is left to the font system.
constexpr long largestSide = 8192;

// This thread's FreeType: faces made from it are used on this thread only.
struct Library {
    FT_Library library = nullptr;
    Library()
    {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        // CFF stems darkened at small sizes, as the font system has them.
        FT_Bool noStemDarkening = false;
        FT_Property_Set(library, "cff", "no-stem-darkening", &noStemDarkening);
    }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
};

// Which file a face reads, as the system knows it: a file replaced or changed since is
// another one.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    auto tied() const { return std::tie(device, inode, size, modified); }
    bool operator<(const FileId &other) const { return tied() < other.tied(); }
};

// Positioned reads of the whole length asked for; fewer bytes only at the end of the file
// or on an error.
unsigned long readFully(int fd, unsigned long offset, unsigned char *buffer, unsigned long count)
{
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, count - done, off_t(offset + done));
        if (got > 0)
            done += static_cast<unsigned long>(got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return done;
}

// FreeType reads a glyph's metrics (its advance and side bearing, across and down) and an
// outline index's offsets a few bytes at a time, four to six reads a glyph, from tables a
// passage's glyphs share. Each read was a system call. Such small reads are served from
// blocks of the file read once and kept for the process (all threads, all faces of a
// file), the least recently used going first.
class SmallReads {
public:
    static constexpr unsigned long largest = 16; // bytes; larger reads go to the file
    static constexpr unsigned long blockSize = 4096;
    static constexpr size_t keptBlocks = 256; // 1 MiB

    static SmallReads &instance()
    {
        static SmallReads reads;
        return reads;
    }

    // The bytes of [offset, offset + count) of `file`, open as `fd`; fewer past its end.
    unsigned long read(const FileId &file, int fd, unsigned long offset, unsigned char *buffer, unsigned long count)
    {
        std::lock_guard lock(m_mutex);
        unsigned long done = 0;
        while (done < count) {
            const unsigned long at = offset + done;
            const unsigned long index = at / blockSize;
            const Block &block = blockOf(file, fd, index);
            const unsigned long within = at % blockSize;
            const unsigned long available = block.bytes.size();
            const unsigned long n = within < available ? std::min(count - done, available - within) : 0;
            if (n > 0)
                std::memcpy(buffer + done, block.bytes.data() + within, n);
            done += n;
            // A block the file could not give whole (short of its end: an error) is not
            // kept, and read again next time.
            const unsigned long fileSize = static_cast<unsigned long>(file.size);
            const unsigned long start = index * blockSize;
            const unsigned long whole = start < fileSize ? std::min(blockSize, fileSize - start) : 0;
            if (available < whole) {
                m_index.erase(m_blocks.back().key);
                m_blocks.pop_back();
            }
            if (n == 0)
                break;
        }
        return done;
    }

private:
    using Key = std::pair<FileId, unsigned long>;
    struct Block {
        Key key;
        std::vector<unsigned char> bytes;
    };

    const Block &blockOf(const FileId &file, int fd, unsigned long index)
    {
        const Key key { file, index };
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            m_blocks.splice(m_blocks.end(), m_blocks, found->second);
            return m_blocks.back();
        }
        if (m_blocks.size() == keptBlocks) {
            m_index.erase(m_blocks.front().key);
            m_blocks.pop_front();
        }
        Block &block = m_blocks.emplace_back(Block { key, std::vector<unsigned char>(blockSize) });
        block.bytes.resize(readFully(fd, index * blockSize, block.bytes.data(), blockSize));
        m_index.emplace(key, std::prev(m_blocks.end()));
        return block;
    }

    std::mutex m_mutex;
    std::list<Block> m_blocks; // least recently used first
    std::map<Key, std::list<Block>::iterator> m_index;
};

// The file a face reads, for its stream: which file it is, and the last outline read
// (FreeType reads a glyph's outline, then most of it again). A face's thread alone
// reads through it.
struct StreamFile {
    static constexpr unsigned long largestKept = 16384;

    FileId id;
    std::vector<unsigned char> last;
    unsigned long lastOffset = 0;
};

// A file handle FreeType reads through: each read is a positioned read (a small one from
// the blocks kept, one within the last outline from that), so nothing of the file is
// mapped. The stream's `pathname` points at its StreamFile.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char *buffer, unsigned long count)
{
    if (count == 0) // a seek: 0 when the offset is inside the file
        return offset > stream->size ? 1 : 0;
    const int fd = int(stream->descriptor.value);
    auto *file = static_cast<StreamFile *>(stream->pathname.pointer);
    if (!file)
        return readFully(fd, offset, buffer, count);
    if (count <= SmallReads::largest)
        return SmallReads::instance().read(file->id, fd, offset, buffer, count);
    if (offset >= file->lastOffset && offset + count <= file->lastOffset + file->last.size()) {
        std::memcpy(buffer, file->last.data() + (offset - file->lastOffset), count);
        return count;
    }
    const unsigned long done = readFully(fd, offset, buffer, count);
    if (done == count && count <= StreamFile::largestKept) {
        file->last.assign(buffer, buffer + count);
        file->lastOffset = offset;
    }
    return done;
}

void closeFile(FT_Stream stream)
{
    const int fd = int(stream->descriptor.value);
    if (fd >= 0)
        ::close(fd);
    stream->descriptor.value = -1;
}

// Where the font system's faces of a family are found: file and face index of each.
struct Location {
    QByteArray file;
    int index = 0;
};

// Fontconfig is consulted from the threads that fill, one at a time.
std::mutex &fontconfigMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Location> locationsOf(const QString &family, const QString &style)
{
    // Asked once per family and kept.
    static std::map<std::pair<QString, QString>, std::vector<Location>> known;
    std::lock_guard lock(fontconfigMutex());
    const auto found = known.find({ family, style });
    if (found != known.end())
        return found->second;
    std::vector<Location> locations;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
    if (pattern && objects) {
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
        if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8 *file = nullptr;
                int index = 0;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
                    index = 0;
                // The faces of the style asked for first: a family may have a file per weight.
                FcChar8 *name = nullptr;
                const bool sameStyle = FcPatternGetString(set->fonts[i], FC_STYLE, 0, &name) == FcResultMatch
                    && QString::fromUtf8(reinterpret_cast<const char *>(name)) == style;
                const Location location { QByteArray(reinterpret_cast<const char *>(file)), index };
                if (sameStyle)
                    locations.insert(locations.begin(), location);
                else
                    locations.push_back(location);
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    known.emplace(std::pair(family, style), locations);
    return locations;
}

// Where fontconfig finds `family`'s regular face; none when no installed font has that
// family name (the match is then another family).
std::optional<Location> regularLocationOf(const QString &family)
{
    std::lock_guard lock(fontconfigMutex());
    std::optional<Location> location;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return location;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        bool named = false;
        FcChar8 *matched = nullptr;
        for (int i = 0; !named && FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch; ++i)
            named
                = QString::fromUtf8(reinterpret_cast<const char *>(matched)).compare(family, Qt::CaseInsensitive) == 0;
        FcChar8 *file = nullptr;
        int index = 0;
        if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            location = Location { QByteArray(reinterpret_cast<const char *>(file)), index };
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return location;
}

// What tells a face apart: its header table (dates, checksum, units, bounds) and its
// glyphs for a few characters (the faces of a collection may share every table but the
// character map).
constexpr std::u16string_view probes = u"永神的Ag1";
struct Fingerprint {
    QByteArray head;
    std::vector<quint32> glyphs; // of `probes`
};

// Whether `fingerprint` is that of the face the font system draws `raw` with.
bool matches(const Fingerprint &fingerprint, const QRawFont &raw)
{
    const QByteArray head = raw.fontTable("head");
    if (head.isEmpty() || fingerprint.head != head || fingerprint.glyphs.size() != probes.size())
        return false;
    for (size_t i = 0; i < probes.size(); ++i) {
        const QChar c(probes[i]);
        quint32 glyph = 0;
        int glyphs = 1;
        if (!raw.glyphIndexesForChars(&c, 1, &glyph, &glyphs) || glyphs != 1 || fingerprint.glyphs[i] != glyph)
            return false;
    }
    return true;
}

// The fingerprints of the faces with outlines opened on any thread, by file and index:
// the window's thread finds among them the face the font system draws with, without
// opening it itself, once a worker has it open.
class OpenedFaces {
public:
    static OpenedFaces &instance()
    {
        static OpenedFaces faces;
        return faces;
    }
    void remember(const Location &location, const Fingerprint &fingerprint)
    {
        std::lock_guard lock(m_mutex);
        m_seen[{ location.file, location.index }] = fingerprint;
    }
    std::optional<Fingerprint> seenAt(const Location &location) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_seen.find({ location.file, location.index });
        return found != m_seen.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<QByteArray, int>, Fingerprint> m_seen;
};

} // namespace

struct OutlineFont::Face {
    Source source;
    StreamFile file;
    FT_StreamRec stream {};
    FT_Face face = nullptr;
    FT_F26Dot6 size = 0;
    FT_Library library = nullptr; // the thread's, which outlives the face
    std::optional<Fingerprint> fingerprint; // none: no outlines of its own

    ~Face()
    {
        if (face)
            FT_Done_Face(face); // closes the stream
        else if (int(stream.descriptor.value) >= 0)
            closeFile(&stream);
    }

    bool open(FT_Library threadLibrary, const Location &location)
    {
        library = threadLibrary;
        if (!library)
            return false;
        const int fd = ::open(location.file.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat status { };
        stream.descriptor.value = fd;
        if (::fstat(fd, &status) != 0 || status.st_size <= 0) {
            closeFile(&stream);
            return false;
        }
        file.id = FileId { status.st_dev, status.st_ino, status.st_size,
            std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
        stream.size = static_cast<unsigned long>(status.st_size);
        stream.pathname.pointer = &file;
        stream.read = readAt;
        stream.close = closeFile;
        FT_Open_Args args {};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        if (FT_Open_Face(library, &args, location.index, &face) != 0) {
            face = nullptr; // FreeType closed the stream
            stream.descriptor.value = -1;
            return false;
        }
        source.file = location.file;
        source.index = location.index;
        source.head = table(TTAG_head);
        // A variable font's instances share their tables but not their outlines.
        if (FT_IS_SCALABLE(face) && !FT_HAS_COLOR(face) && !FT_HAS_MULTIPLE_MASTERS(face)) {
            fingerprint.emplace(Fingerprint { source.head, {} });
            for (const char16_t probe : probes)
                fingerprint->glyphs.push_back(FT_Get_Char_Index(face, probe));
            OpenedFaces::instance().remember(location, *fingerprint);
        }
        return true;
    }

    QByteArray table(FT_ULong tag) const
    {
        FT_ULong length = 0;
        if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
            return {};
        QByteArray bytes(qsizetype(length), '\0');
        if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte *>(bytes.data()), &length) != 0)
            return {};
        return bytes;
    }

    // Whether this is the very face the font system draws `raw` with, in a face with
    // outlines of its own.
    bool isFaceOf(const QRawFont &raw) const { return fingerprint && matches(*fingerprint, raw); }
};

OutlineFont::OutlineFont(std::unique_ptr<Face> face)
    : m_face(std::move(face))
{
}

OutlineFont::~OutlineFont() = default;

namespace {

// The faces a thread has open, most recently used last, at most `keptFaces` of them:
// a face holds its file open and, for the large CID-keyed faces, a megabyte or so of its
// tables, so the faces of fonts shown a while ago are closed (and opened again when they
// are shown again). Also the faces that could not be opened (not tried again), where the
// font system's faces were found (found or not: a face is looked for once), and the
// FreeType they were opened with, which goes after them when the thread ends.
constexpr size_t keptFaces = 4;

struct ThreadFaces {
    Library freetype;
    std::vector<std::pair<std::pair<QByteArray, int>, std::unique_ptr<OutlineFont>>> opened;
    std::set<std::pair<QByteArray, int>> failed;
    std::map<std::tuple<QString, QString, int, int>, std::optional<OutlineFont::Source>> named;
};

ThreadFaces &threadFaces()
{
    thread_local ThreadFaces faces;
    return faces;
}

} // namespace

OutlineFont *OutlineFont::forThisThread(const QRawFont &raw)
{
    if (!raw.isValid())
        return nullptr;
    ThreadFaces &thread = threadFaces();
    const std::tuple<QString, QString, int, int> name { raw.familyName(), raw.styleName(), raw.weight(),
        int(raw.style()) };
    // Found before: opened again if it was closed since, as from any other source.
    const auto found = thread.named.find(name);
    if (found != thread.named.end())
        return found->second ? forThisThread(*found->second) : nullptr;
    OutlineFont *font = nullptr;
    for (const Location &location : locationsOf(raw.familyName(), raw.styleName())) {
        OutlineFont *opened = openedOnThisThread(location.file, location.index);
        if (opened && opened->m_face->isFaceOf(raw)) {
            font = opened;
            break;
        }
    }
    thread.named.emplace(name, font ? std::optional<Source>(font->source()) : std::nullopt);
    return font;
}

std::optional<OutlineFont::Source> OutlineFont::sourceOf(const QRawFont &raw)
{
    if (!raw.isValid())
        return std::nullopt;
    for (const Location &location : locationsOf(raw.familyName(), raw.styleName())) {
        const std::optional<Fingerprint> seen = OpenedFaces::instance().seenAt(location);
        if (seen && matches(*seen, raw))
            return Source { location.file, location.index, seen->head };
    }
    if (const OutlineFont *font = forThisThread(raw))
        return font->source();
    return std::nullopt;
}

OutlineFont *OutlineFont::forThisThread(const Source &source)
{
    OutlineFont *font = openedOnThisThread(source.file, source.index);
    return font && font->m_face->source.head == source.head ? font : nullptr;
}

OutlineFont *OutlineFont::openedOnThisThread(const QByteArray &file, int index)
{
    ThreadFaces &thread = threadFaces();
    const std::pair<QByteArray, int> key { file, index };
    auto &opened = thread.opened;
    const auto found
        = std::find_if(opened.begin(), opened.end(), [&](const auto &entry) { return entry.first == key; });
    if (found != opened.end()) {
        std::rotate(found, found + 1, opened.end());
        return opened.back().second.get();
    }
    // Tried once: a file that cannot be opened (gone since) is not tried for every glyph.
    if (thread.failed.count(key))
        return nullptr;
    auto face = std::make_unique<Face>();
    if (!face->open(thread.freetype.library, Location { file, index })) {
        thread.failed.insert(key);
        return nullptr;
    }
    if (opened.size() == keptFaces)
        opened.erase(opened.begin());
    opened.emplace_back(key, std::unique_ptr<OutlineFont>(new OutlineFont(std::move(face))));
    return opened.back().second.get();
}

int OutlineFont::openOnThisThread()
{
    return int(threadFaces().opened.size());
}

void OutlineFont::openAhead(const QString &family)
{
    if (const std::optional<Location> location = regularLocationOf(family))
        openedOnThisThread(location->file, location->index);
}

const OutlineFont::Source &OutlineFont::source() const
{
    return m_face->source;
}

quint32 OutlineFont::glyphIndex(char32_t character) const
{
    return FT_Get_Char_Index(m_face->face, FT_ULong(character));
}

namespace {

// Crops a coverage bitmap to its ink: the mask and the ink's corner in the bitmap. False
// when it has none.
bool cropToInk(const unsigned char *coverage, int width, int rows, int pitch, QImage &mask, QPoint &corner)
{
    const QRect ink = inkBounds<unsigned char>(width, rows, [&](int y) { return coverage + ptrdiff_t(y) * pitch; });
    if (ink.isNull())
        return false;
    mask = QImage(ink.size(), QImage::Format_Alpha8);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        std::memcpy(mask.scanLine(y - ink.top()), coverage + ptrdiff_t(y) * pitch + ink.left(), size_t(mask.width()));
    corner = ink.topLeft();
    return true;
}

FT_Int32 loadFlags(OutlineFont::Rendering rendering)
{
    using Rendering = OutlineFont::Rendering;
    switch (rendering) {
    case Rendering::Path:
    case Rendering::Unhinted:
        return FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    case Rendering::Light:
        return FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    case Rendering::Normal:
        return FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    case Rendering::LightAutomatic:
        return FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT;
    case Rendering::NormalAutomatic:
        return FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT;
    }
    return FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
}

} // namespace

bool OutlineFont::fill(
    quint32 glyph, double pixelSize, QPointF origin, Rendering rendering, QImage &mask, QPoint &topLeft)
{
    FT_Face face = m_face->face;
    const FT_F26Dot6 size = FT_F26Dot6(std::lround(pixelSize * 64));
    if (size <= 0 || size > largestSide * 64)
        return false;
    if (size != m_face->size) {
        if (FT_Set_Char_Size(face, size, size, 72, 72) != 0) {
            m_face->size = 0;
            return false;
        }
        m_face->size = size;
    }
    mask = QImage();
    topLeft = QPoint();
    // The pen's whole pixels place the bitmap; its fraction moves the outline before it
    // is hinted and filled. A path stands exactly at the origin; a glyph of the font
    // system's cache is moved across only, its baseline on the nearest row.
    const bool path = rendering == Rendering::Path;
    const double penX = std::floor(origin.x());
    const double penY = path ? std::floor(origin.y()) : std::round(origin.y());
    // An outline's y runs up and the screen's down.
    FT_Vector shift { FT_Pos(std::lround((origin.x() - penX) * 64)),
        path ? -FT_Pos(std::lround((origin.y() - penY) * 64)) : 0 };
    FT_Set_Transform(face, nullptr, &shift);
    const bool loaded = FT_Load_Glyph(face, glyph, loadFlags(rendering)) == 0;
    FT_Set_Transform(face, nullptr, nullptr);
    if (!loaded || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE
        || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    QPoint corner;
    if (bitmap.rows == 0 || bitmap.width == 0
        || !cropToInk(bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch, mask, corner))
        return true; // a blank
    // Cropped to the ink, as the font system's own glyphs are measured.
    topLeft = QPoint(int(penX) + face->glyph->bitmap_left, int(penY) - face->glyph->bitmap_top) + corner;
    return true;
}

#else

struct OutlineFont::Face { };

OutlineFont::OutlineFont(std::unique_ptr<Face> face)
    : m_face(std::move(face))
{
}

OutlineFont::~OutlineFont() = default;

OutlineFont *OutlineFont::forThisThread(const QRawFont &)
{
    return nullptr;
}

OutlineFont *OutlineFont::forThisThread(const Source &)
{
    return nullptr;
}

std::optional<OutlineFont::Source> OutlineFont::sourceOf(const QRawFont &)
{
    return std::nullopt;
}

int OutlineFont::openOnThisThread()
{
    return 0;
}

void OutlineFont::openAhead(const QString &) { }

const OutlineFont::Source &OutlineFont::source() const
{
    static const Source none;
    return none;
}

quint32 OutlineFont::glyphIndex(char32_t) const
{
    return 0;
}

bool OutlineFont::fill(quint32, double, QPointF, Rendering, QImage &, QPoint &)
{
    return false;
}

#endif
