/*
 * Cuts a search text into words at blanks, then orders them by length.
 */
#include "search/SearchWords.h"

#include <algorithm>

namespace search {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

QString trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

qsizetype firstBlank(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBlank(text[i]))
            return i;
    }
    return -1;
}

} // namespace

QStringList parseSearchWords(const QString &text)
{
    QStringList words;
    QString rest = trimmedBlanks(text);
    // The rest is trimmed on each pass, so a blank is never at position 0 and repeated blanks
    // yield no empty words.
    for (qsizetype blank = firstBlank(rest); blank >= 0 && words.size() < maxWords; blank = firstBlank(rest)) {
        words.append(trimmedBlanks(QStringView(rest).left(blank)));
        rest = trimmedBlanks(QStringView(rest).mid(blank + 1));
    }
    // The limit applies before sorting: a sixth word is dropped even if it is the longest.
    if (!rest.isEmpty() && words.size() < maxWords)
        words.append(rest);
    // Lengths 1, 2, 1 become 2, 1, 1, with the two short words still in typed order.
    std::stable_sort(
        words.begin(), words.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return words;
}

} // namespace search
