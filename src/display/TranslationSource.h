#pragma once

#include <QString>

#include <vector>

// Where the passage assembly reads the second translation: verse texts by serial number
// (1 = Genesis 1:1; empty where the translation has none) and the translation's book
// names by book index 0..65.
class TranslationSource {
public:
    virtual ~TranslationSource() = default;

    virtual std::vector<QString> verses(int firstSerial, int count) = 0;
    virtual QString bookName(int book) = 0;
    // What stands for a verse the translation does not have.
    virtual QString missingVerseNote() = 0;
};
