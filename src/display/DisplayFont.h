#pragma once

#include <QFont>
#include <QString>

// The font of text on the display and its mirror. Its glyphs are not fitted to the pixel
// grid: text that fills a screen gains nothing from it (above the glyph cache's limit the
// font system fills the plain outline anyway), and fitting costs the automatic hinter a
// reading of a hundred or so glyphs of every face it meets before the first one is
// drawn, which a passage in a new font would wait for and the process would keep
// resident.
inline QFont displayFont(const QString &family)
{
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
