#pragma once

#include <QString>

// One chapter of one book; book from 1 (Genesis) to 66 (Revelation).
struct ChapterRef {
    int book = 0;
    int chapter = 0;

    // The recording's file name in the audio folder: book and chapter, three digits each.
    QString soundName() const { return QString::asprintf("%03d%03d.mp3", book, chapter); }
    QString label() const { return QStringLiteral("%1:%2").arg(book).arg(chapter); }

    friend bool operator==(const ChapterRef &, const ChapterRef &) = default;
    friend auto operator<=>(const ChapterRef &, const ChapterRef &) = default;
};
