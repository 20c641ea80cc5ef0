#pragma once

#include <QString>

class QWidget;
class Script;

// The operator's ways to bring an old installation's database across: the question at
// a user's first start, and "导入旧版数据…" in the settings dialog. Each chooses the old
// file, runs the import into the program's database and shows the report.
class LegacyImportFlow {
public:
    // `databaseFile`: the database the program uses. `script`: the script of the run
    // for the fixed words (none before start-up has read it).
    LegacyImportFlow(QString databaseFile, const Script *script);

    // Asks for the old file and imports it. When the data was taken and
    // `askRestart` is set, the report ends with the question whether to start the
    // program again now, and the answer is returned; otherwise the report is shown and
    // the result is whether the data was taken.
    bool chooseAndImport(QWidget *parent, bool askRestart);

    // At start-up: when this user has no database of their own yet (the first start of
    // an installation that keeps one per user), offers to bring an old one across
    // before the program opens it.
    static void offerAtFirstStart(const QString &programFolder, bool silentEdition);

private:
    QString ui(const QString &simplified) const;

    QString m_databaseFile;
    const Script *m_script;
};
