#pragma once

#include <QRectF>
#include <QString>

#include <vector>

// The keys of the on-screen keyboard: where each key's picture stands (twips inside the
// keyboard picture, 6720 × 2370) and the legend its key cap carries. Keys are indexed by
// their key code (VirtualKey.h); codes above 255 are keys without a code of their own.
struct KeyCap {
    int code = 0;
    QRectF rect; // twips
    QString legend;
};

namespace keylayout {

constexpr double width = 6720;
constexpr double height = 2370;
constexpr int highestCode = 310;

const std::vector<KeyCap> &keys();
// Null when the code has no key on the keyboard picture.
const KeyCap *find(int code);

} // namespace keylayout
