#pragma once

#include "audio/ReadingEntry.h"

#include <QString>

class BibleStore;
class BookCatalogue;

// Whether a chapter has its recording: the recording named by the chapter's first verse
// is a file of the audio folder. Reads the verse table (throws StoreError).
class ChapterRecordings {
public:
    ChapterRecordings(BibleStore &store, const BookCatalogue &catalogue, QString audioFolder);

    bool has(ReadingPlace place);

private:
    BibleStore &m_store;
    const BookCatalogue &m_catalogue;
    QString m_audioFolder;
};
