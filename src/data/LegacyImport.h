#pragma once

#include "data/LegacyImportReport.h"
#include "platform/JetFile.h"

#include <QString>

// Brings an old installation's database (the Jet 4 file of the Windows program) across
// into this program's database file: the settings record (`save`, except the program's
// own `VER` and `vername`), the passage history (`savejw`), the reading places
// (`bibleread`) and, when the old verse tables have exactly our rows, the verse timings
// (`soundname`, `soundstart`, `soundend`, `preend` of `bible` and `biblef`). Verse text
// and catalogue stay ours; the report counts the verses whose old text differs.
//
// The old file is only read (by the program's reader process when one is set, see
// jetreader). Everything is read and checked first; a file that cannot
// be read whole, or whose tables lack rows or fields, is refused and nothing is
// written. Otherwise a copy of the database is made beside it and every change goes in
// one transaction. A value out of its range is brought into it (a margin of 500 becomes
// 20) or, where no nearby value means anything (a colour of -7), the program's own value
// stays; a history or reading row naming a chapter the Bible does not have is left out.
// Each is counted in the report.
class LegacyImport {
public:
    // The old file's tables the import uses, as read.
    struct OldData {
        JetTable save;
        JetTable history; // savejw
        JetTable reading; // bibleread
        JetTable verses; // bible
        JetTable versesTraditional; // biblef
    };

    // `databaseFile`: this program's database, which must exist.
    explicit LegacyImport(QString databaseFile);

    LegacyImportReport run(const QString &oldFile);

    // The two halves of run(), apart for tests. read() throws JetFileError; write()
    // applies the rules of LegacyTaker.
    static OldData read(const QString &oldFile);
    LegacyImportReport write(const OldData &old, const QString &oldFile);

private:
    QString m_databaseFile;
};
