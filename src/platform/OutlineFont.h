#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QtGlobal>

#include <memory>
#include <optional>

class QRawFont;

// A font's glyph outlines read with FreeType straight from its file, one glyph at a
// time, and filled as coverage masks.
//
// The font system maps a font's whole file into memory once per thread that draws with
// it, and every glyph it reads there brings the pages around it in with it: a screen of
// Chinese text keeps most of a 17 MiB file resident, twice. Read through a file handle,
// the outlines keep nothing of the file in memory but the tables FreeType needs to find
// a glyph; and a large glyph's outline filled directly skips the painter's path
// conversion, which takes more time than the filling itself.
//
// A FreeType face is not shared between threads: each thread opens its own.
class OutlineFont {
public:
    ~OutlineFont();
    OutlineFont(const OutlineFont &) = delete;
    OutlineFont &operator=(const OutlineFont &) = delete;

    // The outlines of `raw`'s face on this thread. Null where they cannot be read here:
    // no FreeType in this build, the face found in no file, a file whose face is not the
    // one the font system uses, or a face without outlines. Then the font system fills.
    // A thread keeps a few faces open: the face is valid until this thread asks for
    // another one.
    static OutlineFont *forThisThread(const QRawFont &raw);

    // Where a face was found: its file, its index there and its header table. Another
    // thread opens the same face from it without the font system (the header is checked
    // again, in case the file changed since).
    struct Source {
        QByteArray file;
        int index = 0;
        QByteArray head;
    };
    const Source &source() const;
    // Where the face the font system draws `raw` with is found: without opening it on
    // this thread when any thread has opened it before (a large face takes milliseconds
    // to open), else as forThisThread(raw) finds it. None where it cannot be read here.
    static std::optional<Source> sourceOf(const QRawFont &raw);
    // The face of `source` on this thread; null where it cannot be opened, or is no
    // longer the face found. Valid, too, until this thread asks for another face.
    static OutlineFont *forThisThread(const Source &source);
    // How many faces this thread has open.
    static int openOnThisThread();
    // Opens on this thread, before its first glyph is asked for, the face the font system
    // draws `family`'s regular text with, as fontconfig matches it: a large face takes
    // milliseconds to open. Nothing when the family is not installed.
    static void openAhead(const QString &family);

    // The face's glyph for `character` through its Unicode character map, as the font
    // system finds it; 0 where the face has none.
    quint32 glyphIndex(char32_t character) const;

    // How a glyph is filled, as the font system fills it: as a path of the unhinted
    // outline placed exactly (text above its own glyph cache's limit), or as a glyph of its
    // cache: moved by the pen's fraction of a pixel, fitted to the pixel grid by FreeType
    // with the load target and hinter the font system asked for, filled, and placed at
    // whole pixels from the pen.
    enum class Rendering { Path, Unhinted, Light, Normal, LightAutomatic, NormalAutomatic };
    // The ways the font system may fill a glyph of its cache, most usual first (the
    // display asks for its text unfitted).
    static constexpr Rendering cachedGlyphRenderings[] = { Rendering::Unhinted, Rendering::Light, Rendering::Normal,
        Rendering::LightAutomatic, Rendering::NormalAutomatic };

    // Fills `glyph` at `pixelSize` pixels per em, its origin on the baseline at `origin`
    // device pixels. `mask` (Format_Alpha8) is the coverage cropped to the ink, its top-left
    // corner at `topLeft`; a glyph without ink gives a null mask. False when the glyph
    // could not be read or filled.
    bool fill(quint32 glyph, double pixelSize, QPointF origin, Rendering rendering, QImage &mask, QPoint &topLeft);

private:
    struct Face;
    explicit OutlineFont(std::unique_ptr<Face> face);
    // The face at `index` in `file`, opened on this thread the first time it is asked for;
    // null where it could not be opened.
    static OutlineFont *openedOnThisThread(const QByteArray &file, int index);

    std::unique_ptr<Face> m_face;
};
