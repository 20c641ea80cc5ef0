#pragma once

#include <QString>

// The banner's text rules. The banner is one line of at most 30 characters; characters
// are counted as the reader sees them (a character outside the basic plane, stored as a
// surrogate pair, is one), and the end of a longer text is what is kept.
namespace bannertext {

constexpr int maxCharacters = 30;

// Number of characters (code points) in `text`.
int characterCount(const QString &text);
// The last `count` characters of `text` (all of it when shorter).
QString lastCharacters(const QString &text, int count);
// What the banner can show of `text`: control characters and line breaks left out, then
// its last 30 characters. Used for what is typed or pasted and for a stored text.
QString fitted(const QString &text);

} // namespace bannertext
