#pragma once

#include "display/Passage.h"

#include <QString>
#include <QStringList>

#include <array>

// What a verse group has chosen, as the passage assembly reads it: the selectors'
// captions and indexes, without the selectors themselves.
struct GroupSelection {
    bool takesPart = false; // shown and with a first verse
    int firstRow = 0; // row of the first verse in the verse table
    int firstVerse = 1; // number of the first verse
    int lastIndex = 0; // last-verse selector index (0: a single verse)
    bool psalms = false;
    bool manyChapters = false;
    QString bookName; // full name of the book
    QString shortName; // caption of the book selector
    QString chapter; // caption of the chapter selector
    QString first; // caption of the first-verse selector
    QString last; // caption of the last-verse selector
    QStringList numbers; // the last-verse selector's items from the first verse on
    int book = -1; // book index 0..65
    PassageLanguage language = PassageLanguage::Chinese;
};

using GroupSelections = std::array<GroupSelection, verseGroupCount>;
