#pragma once

#include <QString>

// Every path of the program is built from the folder the program file lives in.
class ProgramFolders {
public:
    ProgramFolders(const QString &programFolder, bool silentEdition);

    // Always ends with the platform's separator.
    const QString &programFolder() const { return m_programFolder; }
    // Where chapter recordings are looked up. The silent edition points at a folder that
    // does not exist, so every recording counts as missing.
    const QString &audioFolder() const { return m_audioFolder; }
    QString databaseFile() const;
    QString path(const QString &relative) const; // programFolder + relative

    // The folder the running program file is in.
    static QString applicationFolder();

private:
    QString m_programFolder;
    QString m_audioFolder;
    bool m_silent;
};
