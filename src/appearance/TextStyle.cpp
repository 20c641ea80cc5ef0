/*
 * Turns colour, background and highlight choices into stored settings and display updates.
 * Colours, flags and the option number are read back from the settings record on demand, so a step
 * that reads them has to come after the write. The background goes straight to the labels; other
 * changes are announced by signals, with changed() as the general refresh. The highlight colour is
 * held in memory, picked from three option colours that restore() must fill before first use.
 * Until setStartupDone(true), repaint requests are dropped, though colour signals still go out.
 */
#include "appearance/TextStyle.h"

#include "appearance/BackgroundPicture.h"
#include "appearance/HighlightShades.h"
#include "data/Settings.h"
#include "display/LabelModel.h"
#include "platform/OleColor.h"

#include <QFileInfo>

// Row by row as the palette shows them; in each row the last two swatches stand in the
// other order on screen (see PaletteView).
const std::array<int, 48> TextStyle::swatches = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0FF, 0xFFC0C0, //
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF80FF, 0xFF8080, //
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFF0000, //
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC000C0, 0xC00000, //
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800080, 0x800000, //
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400040, 0x400000, //
};

namespace {

Settings::Key keyOf(TextStyle::Target target)
{
    switch (target) {
    case TextStyle::Target::Verse:
        return Settings::wfcolor;
    case TextStyle::Target::Background:
        return Settings::wbkcolor;
    case TextStyle::Target::Title:
        return Settings::tcolor;
    case TextStyle::Target::Number:
        return Settings::jcolor;
    case TextStyle::Target::Highlight:
        break;
    }
    return Settings::lrccolor;
}

} // namespace

TextStyle::TextStyle(Settings &settings, LabelModel &labels, BackgroundPicture &picture, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_labels(labels)
    , m_picture(picture)
{
    // The thumbnail comes from the picture too, so changed() goes out even in colour mode, where
    // the background itself needs no redraw.
    connect(&m_picture, &BackgroundPicture::loaded, this, [this] {
        if (pictureMode())
            showBackground();
        emit changed();
    });
}

// An index outside the table takes the nearest end, so -1 gives white and 60 gives 0x400000. The
// values are BGR: index 17, 0x0000FF, is pure red.
QColor TextStyle::swatchColor(int index)
{
    return fromOleColor(swatches.at(std::clamp(index, 0, int(swatches.size()) - 1)));
}

QColor TextStyle::colorOf(Target target) const
{
    return fromOleColor(m_settings.integer(keyOf(target)));
}

void TextStyle::restore()
{
    m_labels.setBackground(colorOf(Target::Background), m_labels.backgroundImage());
    // A stored picture that is missing is not shown and its thumbnail hides; the record
    // keeps the path and the flag, so it reappears when the file is back.
    const bool picture = pictureMode();
    const QString path = m_settings.text(Settings::bkimage);
    m_thumbnailShown = picture && QFileInfo(path).isFile();
    if (m_thumbnailShown)
        m_picture.load(path);
    showBackground();
    // Both shades and the own colour must be in place before the stored option picks one of them
    // as the highlight colour.
    DeriveLrcShades(colorOf(Target::Verse));
    m_optionColors[2] = colorOf(Target::Highlight);
    setLrcColor(m_optionColors[highlightOption()]);
    emit changed();
}

void TextStyle::OpenPalette(Target target)
{
    // Selecting option 2 first means the colour later applied to Highlight belongs to the option
    // in use, which ApplyColor takes for granted.
    if (target == Target::Highlight)
        chooseHighlightOption(2);
    m_colorTarget = target;
    m_paletteShown = true;
    emit paletteOpened(target);
}

void TextStyle::closePalette()
{
    if (!m_paletteShown)
        return;
    // m_colorTarget stays as it was, so a colour dialog that ends after the palette closed still
    // finds its target.
    m_paletteShown = false;
    emit paletteClosed();
}

void TextStyle::ApplyColor(Target target, const QColor &c)
{
    closePalette();
    const int ole = toOleColor(c);
    switch (target) {
    case Target::Verse:
        m_settings.set(Settings::wfcolor, ole);
        // colorOf() reads the record, so the shades can only follow the new colour once it has
        // been stored.
        DeriveLrcShades(colorOf(Target::Verse));
        break;
    case Target::Background:
        // A colour for the background switches the picture off; the path stays stored.
        m_thumbnailShown = false;
        m_settings.set(Settings::bkimagetrue, false);
        m_settings.set(Settings::wbkcolor, ole);
        showBackground();
        emit backgroundChanged();
        break;
    case Target::Title:
        m_settings.set(Settings::tcolor, ole);
        break;
    case Target::Number:
        m_settings.set(Settings::jcolor, ole);
        break;
    case Target::Highlight:
        m_optionColors[2] = c;
        setLrcColor(c);
        m_settings.set(Settings::lrccolor, ole);
        repaintHighlight();
        break;
    }
    emit changed();
}

void TextStyle::applyDialogColor(const QColor &chosen)
{
    ApplyColor(m_colorTarget, chosen.isValid() ? chosen : colorOf(m_colorTarget));
}

int TextStyle::highlightOption() const
{
    // Keeps the result a valid index into m_optionColors: a stored 7 reads as 2, a stored -1 as 0.
    return std::clamp(m_settings.integer(Settings::lrcopc), 0, 2);
}

void TextStyle::chooseHighlightOption(int option)
{
    option = std::clamp(option, 0, 2);
    setLrcColor(m_optionColors[option]);
    m_settings.set(Settings::lrcopc, option);
    repaintHighlight();
    emit changed();
}

bool TextStyle::italic() const
{
    return m_settings.integer(Settings::lrck1) == 1;
}

bool TextStyle::underline() const
{
    return m_settings.integer(Settings::lrck2) == 1;
}

void TextStyle::setItalic(bool on)
{
    m_settings.set(Settings::lrck1, on ? 1 : 0);
    repaintHighlight();
    emit changed();
}

void TextStyle::setUnderline(bool on)
{
    m_settings.set(Settings::lrck2, on ? 1 : 0);
    repaintHighlight();
    emit changed();
}

// With the own colour selected (option 2), only the two shades change and the highlight stays.
// With option 0 or 1 the highlight in use follows the verse colour at once, but only after
// start-up; restore() sets it itself.
void TextStyle::DeriveLrcShades(const QColor &c)
{
    m_optionColors[1] = highlightshades::darker(c);
    m_optionColors[0] = highlightshades::brighter(c);
    const int option = highlightOption();
    if (option < 2 && m_startupDone) {
        setLrcColor(m_optionColors[option]);
        repaintHighlight();
    }
}

void TextStyle::SetBackgroundPicture(const QString &path)
{
    // An unreadable file leaves the previous picture on the screen; the record still
    // takes the path, as every step runs.
    m_picture.load(path);
    m_thumbnailShown = true;
    m_settings.setMany({ { Settings::bkimage, path }, { Settings::bkimagetrue, true } });
    showBackground();
    emit backgroundChanged();
    emit changed();
}

QImage TextStyle::thumbnail() const
{
    return m_picture.thumbnail();
}

bool TextStyle::pictureMode() const
{
    return m_settings.flag(Settings::bkimagetrue);
}

void TextStyle::showBackground()
{
    // An empty image is passed when no picture is to show. Both flags count: the stored one can be
    // on although the file was missing at start-up.
    m_labels.setBackground(
        colorOf(Target::Background), pictureMode() && m_thumbnailShown ? m_picture.image() : QImage());
}

void TextStyle::setLrcColor(const QColor &c)
{
    m_lrcColor = c;
    emit lrcColorChanged(c);
}

void TextStyle::repaintHighlight()
{
    if (m_startupDone)
        emit highlightRepaintRequested();
}
