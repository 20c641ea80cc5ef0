#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A Bible translation installed for a module library (SWORD): its name, what it calls
// itself and the version its files carry.
struct BibleModuleInfo {
    QString name; // the module's name, e.g. "engWEB2015eb"
    QString abbreviation; // e.g. "WEB"; the name when the module gives none
    QString description;
    QString version;
    QString versification; // the module's own numbering ("KJV", "NRSVA", ...)
    QString language;
};

// Every verse of a translation in our numbering: verse n (1 = Genesis 1:1, 31,102 =
// Revelation 22:21, the KJV versification) is element n - 1, plain text, empty where the
// module has no such verse.
struct BibleModuleText {
    BibleModuleInfo info;
    QStringList bookNames; // 66 names in the translation's language
    std::vector<QString> verses;
    int missingVerses = 0; // verses of our numbering the module has no text for
};

// The installed Bible translations, read through the module library. Only Bible texts
// are listed: commentaries, dictionaries and books are not translations.
class BibleModules {
public:
    virtual ~BibleModules() = default;

    // (done, total) while a translation is read.
    using Progress = std::function<void(int done, int total)>;

    virtual std::vector<BibleModuleInfo> list() = 0;
    // Reads the whole translation `name`; false (and why, in `error`) when it is not
    // installed or cannot be read. `text` is complete when this returns true.
    virtual bool read(const QString &name, BibleModuleText &text, const Progress &progress, QString *error) = 0;
};
