#pragma once

#include <QString>

// Builds the program's database file from the text files in data/: both verse tables,
// both catalogues, the settings row with first-run values, the empty reading and
// history rows. Writes to a temporary file and renames it, so a failed run never
// leaves a half-written database behind.
class DatabaseBuilder {
public:
    DatabaseBuilder(QString dataDir, bool silentEdition);

    // Fills soundname, soundstart, soundend and preend of the verses in this file, in
    // both verse tables; other verses keep no recording. A bad file fails the build.
    void setTimingFile(const QString &timingFile) { m_timingFile = timingFile; }

    // Returns an empty string on success, else what went wrong.
    QString build(const QString &outputFile);

private:
    QString m_dataDir;
    bool m_silent;
    QString m_timingFile;
};
