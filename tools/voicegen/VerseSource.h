#pragma once

#include "ChapterRef.h"

#include <QString>

#include <map>
#include <vector>

struct SourceVerse {
    int serial = 0; // line number in the verse file, Genesis 1:1 is 1
    int verse = 0;
    QString text; // empty for a verse merged into the one before it
};

// The simplified verse text (book TAB chapter TAB verse TAB text, one verse a line in
// canonical order), grouped by chapter.
class VerseSource {
public:
    // Returns an empty string on success, else what is wrong with the file.
    QString load(const QString &verseFile);

    bool hasChapter(const ChapterRef &chapter) const;
    const std::vector<SourceVerse> &chapter(const ChapterRef &chapter) const;

    // "1:1,19:23,43:3" into chapters, in the given order without repeats. On a bad or
    // unknown chapter returns nothing and sets *error.
    std::vector<ChapterRef> parseChapterList(const QString &list, QString *error) const;

private:
    std::map<ChapterRef, std::vector<SourceVerse>> m_chapters;
};
