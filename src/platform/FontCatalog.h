#pragma once

#include <QStringList>

// Installed font families that can show Chinese text, in a stable order. On Linux most
// Chinese fonts carry Latin family names, so families are chosen by whether they hold
// common Chinese characters, not by the first letter of their name.
namespace fontcatalog {

QStringList chineseFamilies();

// The verse font list leaves out the private-use-area variant of SimSun.
QStringList verseFontList(const QStringList &families);
QStringList titleFontList(const QStringList &families);

} // namespace fontcatalog
