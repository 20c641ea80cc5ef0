#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The search rule written the plain way, straight from its description, to check the
// fast path against: for each verse in order, cut each word but the last at its first
// occurrence, then look for the last word in what is left.
inline std::vector<int> plainSearch(
    const std::vector<QString> &texts, const QStringList &words, int beginRow, int endRow, int limit = 2000)
{
    std::vector<int> rows;
    if (words.isEmpty())
        return rows;
    for (int row = beginRow; row < endRow && int(rows.size()) < limit; ++row) {
        QString t = texts[row];
        bool found = true;
        for (int w = 0; w + 1 < words.size() && found; ++w) {
            const int at = int(t.indexOf(words[w]));
            found = at >= 0;
            if (found)
                t = t.left(at) + t.mid(at + words[w].size());
        }
        if (found && t.contains(words.last()))
            rows.push_back(row);
    }
    return rows;
}
