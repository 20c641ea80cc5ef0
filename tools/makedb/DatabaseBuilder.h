#pragma once

#include <QString>

// Builds the program's database file from the text files in data/: both verse tables,
// both catalogues, the settings row with first-run values, the empty reading and
// history rows. Writes to a temporary file and renames it, so a failed run never
// leaves a half-written database behind.
class DatabaseBuilder
{
public:
    DatabaseBuilder(QString dataDir, bool silentEdition);

    // Returns an empty string on success, else what went wrong.
    QString build(const QString &outputFile);

private:
    QString m_dataDir;
    bool m_silent;
};
