#pragma once

#include <QString>
#include <QStringList>

namespace search {

constexpr int maxWords = 5;
constexpr int maxHits = 2000;

// Splits a search text into at most five words (by position; the rest is dropped) and
// sorts them longest first, keeping the typed order among words of equal length. A
// full-width space typed with a Chinese input method separates words like a blank.
QStringList parseSearchWords(const QString &text);

} // namespace search
