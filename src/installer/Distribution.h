#pragma once

#include "installer/EditionNames.h"

#include <QString>

// What the installer reads from the distribution folder it runs from.
class Distribution {
public:
    Distribution(const QString &sourceDir, const EditionNames &names);

    const QString &sourceDir() const { return m_sourceDir; }
    // The `vername` of the distribution database's settings row; empty when the file is
    // missing or cannot be read.
    QString productTitle() const;
    // 50 MB for the program, plus the recordings folder when it holds at least 10 MB.
    int requiredMB() const;
    // The introduction, "readme.txt"; empty when missing.
    QString readme() const;

    // Bytes of the regular files under `folder`; symbolic links are not followed.
    static qint64 folderBytes(const QString &folder);
    static int roundedMB(qint64 bytes);

private:
    QString m_sourceDir;
    EditionNames m_names;
};
