/*
 * Loads a tab-separated Bible text into one record per chapter, so tests can run over real
 * passages.
 */
#pragma once

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <vector>

struct BibleChapter {
    int book = 0; // 1..66
    int chapter = 0;
    QStringList verses;
};

// Every chapter of the Bible (simplified script), in canonical order.
inline std::vector<BibleChapter> wholeBible()
{
    // The ordered map sorts by book, then chapter, whatever the row order; verses keep the order
    // of their rows.
    std::map<std::pair<int, int>, QStringList> chapters;
    QFile file(QStringLiteral(SORVEL_TEST_DATA_DIR "/cuv-simplified.tsv"));
    // An unreadable file gives an empty vector, not an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() >= 4)
            chapters[{ fields[0].toInt(), fields[1].toInt() }] << fields[3].trimmed();
    }
    std::vector<BibleChapter> out;
    for (auto &[key, verses] : chapters)
        out.push_back({ key.first, key.second, std::move(verses) });
    return out;
}
