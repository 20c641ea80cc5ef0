/*
 * Fills a Passage directly for layout tests through calls that return the builder and can be
 * chained, and makes verses of any count and length.
 */
#pragma once

#include "display/Passage.h"

#include <QString>
#include <QStringList>

// Builds a passage as ShowPassage would: one title slot per group given, verses numbered
// from `firstVerse`.
struct PassageBuilder {
    Passage passage;

    PassageBuilder &group(int g, const QString &title, const QStringList &verses, int firstVerse = 1)
    {
        // Titles are numbered in call order, whatever the group: a first call with g = 3 links
        // title 0 and group 3 both ways.
        const int t = passage.titleCount++;
        passage.titleCaption[t] = title;
        passage.groupOfTitle[t] = g;
        passage.titleOfGroup[g] = t;
        passage.groupShown[g] = true;
        // An empty verse list gives -1.
        passage.titleLastIndex[t] = int(verses.size()) - 1;
        passage.titleTextLen[t] = 0;
        for (int k = 0; k < verses.size(); ++k) {
            passage.verseText[t].push_back(verses[k]);
            passage.verseNumText[t].push_back(QString::number(firstVerse + k));
            // Each verse counts one extra: lengths 8 and 2 give 12.
            passage.titleTextLen[t] += int(verses[k].size()) + 1;
        }
        return *this;
    }

    PassageBuilder &audio(int g, double start, double end)
    {
        passage.groupHasAudio[g] = true;
        passage.groupSoundStart[g] = start;
        passage.groupSoundEnd[g] = end;
        return *this;
    }
};

// `count` verses of `length` characters each, cycling through a few common characters.
inline QStringList syntheticVerses(int count, int length)
{
    // Each verse starts 7 characters further on, wrapping round, so neighbouring verses differ.
    static const QString pool = QStringLiteral("起初神创造天地地是空虚混沌渊面黑暗的灵运行在水上，。");
    QStringList verses;
    for (int k = 0; k < count; ++k) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += pool[(k * 7 + i) % pool.size()];
        verses << text;
    }
    return verses;
}
