#pragma once

#include <QString>
#include <QStringList>

// What an import of an old installation's database did, for the operator: what was
// taken, what was left and why.
struct LegacyImportReport {
    bool ok = false;
    QString oldFile;
    QString failure; // why nothing was taken (ok is false)
    QString backupFile; // the copy of the database made before writing
    QStringList taken; // one line per table taken
    QStringList notes; // what was left alone and why
    QStringList corrections; // each value brought into range or row left out
    int clampedValues = 0;
    int skippedValues = 0; // values that kept the program's own
    int skippedRows = 0;
    int differingVerses = -1; // -1: not compared

    // The report in Chinese, several lines.
    QString text() const;
};
