/*
 * Loads the tab-separated verse text into memory, grouped by chapter, and checks a requested
 * chapter list against it. load has to run before the lookups, which answer from the map it fills.
 * Each chapter's verses keep file order, so serials rise within a chapter.
 */
#include "VerseSource.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

QString VerseSource::load(const QString &verseFile)
{
    m_chapters.clear();
    QFile file(verseFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(verseFile);
    int serial = 0;
    while (!file.atEnd()) {
        // Counted for each line read, so a serial is the 1-based line number, which the error
        // message reports too.
        ++serial;
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool bookOk = false, chapterOk = false, verseOk = false;
        const int book = fields.value(0).toInt(&bookOk);
        const int chapter = fields.value(1).toInt(&chapterOk);
        const int verse = fields.value(2).toInt(&verseOk);
        // value() yields an empty string past the last field, so a short or blank line fails here
        // instead of indexing out of range; a fifth field is refused too.
        if (fields.size() != 4 || !bookOk || !chapterOk || !verseOk)
            return QStringLiteral("%1:%2: expected book, chapter, verse and text").arg(verseFile).arg(serial);
        m_chapters[ChapterRef { book, chapter }].push_back(SourceVerse { serial, verse, fields[3].trimmed() });
    }
    return {};
}

bool VerseSource::hasChapter(const ChapterRef &chapter) const
{
    return m_chapters.contains(chapter);
}

const std::vector<SourceVerse> &VerseSource::chapter(const ChapterRef &chapter) const
{
    // An unknown chapter yields this shared empty vector, so the returned reference stays valid
    // and callers loop zero times.
    static const std::vector<SourceVerse> none;
    const auto found = m_chapters.find(chapter);
    return found == m_chapters.end() ? none : found->second;
}

std::vector<ChapterRef> VerseSource::parseChapterList(const QString &list, QString *error) const
{
    std::vector<ChapterRef> chapters;
    const QStringList items = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (items.isEmpty()) {
        *error = QStringLiteral("no chapters given");
        return {};
    }
    for (const QString &item : items) {
        const QStringList parts = item.trimmed().split(QLatin1Char(':'));
        bool bookOk = false, chapterOk = false;
        const ChapterRef chapter { parts.value(0).toInt(&bookOk), parts.value(1).toInt(&chapterOk) };
        if (parts.size() != 2 || !bookOk || !chapterOk) {
            *error = QStringLiteral("'%1' is not book:chapter").arg(item.trimmed());
            return {};
        }
        if (!hasChapter(chapter)) {
            *error = QStringLiteral("there is no chapter %1").arg(chapter.label());
            return {};
        }
        // The linear search keeps the order given: "19:23,1:1,19:23" becomes 19:23, then 1:1.
        if (std::find(chapters.begin(), chapters.end(), chapter) == chapters.end())
            chapters.push_back(chapter);
    }
    return chapters;
}
