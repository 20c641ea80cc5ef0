/*
 * Looks up the sound file name stored with a chapter's opening verse and checks the disk for it.
 */
#include "audio/ChapterRecordings.h"

#include "data/BibleStore.h"
#include "data/BookCatalogue.h"

#include <QFileInfo>

ChapterRecordings::ChapterRecordings(BibleStore &store, const BookCatalogue &catalogue, QString audioFolder)
    : m_store(store)
    , m_catalogue(catalogue)
    , m_audioFolder(std::move(audioFolder))
{
}

bool ChapterRecordings::has(ReadingPlace place)
{
    const int book = BookCatalogue::bookOf(place.category, place.bookPos);
    const QString name = m_store.verse(m_catalogue.chapterBase(book, place.chapter) - 1).soundname.trimmed();
    // The name is joined on directly, so the folder must end with a separator.
    return !name.isEmpty() && QFileInfo::exists(m_audioFolder + name);
}
