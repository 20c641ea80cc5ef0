/*
 * Runs the import of an older database from the command line, without a window. requested() looks
 * only at the first argument, and run() then checks the full argument list, does the import and
 * turns its report into text and an exit code.
 */
#include "app/ImportCommand.h"

#include "app/Edition.h"
#include "app/ProgramFolders.h"
#include "app/UserDataFiles.h"
#include "data/LegacyImport.h"

#include <QTextStream>

namespace importcommand {

namespace {

const QString option = QStringLiteral("--import");

} // namespace

bool requested(const QStringList &arguments)
{
    // The empty test comes first because front() must not be called on an empty list.
    return !arguments.isEmpty() && arguments.front() == option;
}

int run(const QStringList &arguments, const QString &programFolder)
{
    QTextStream out(stdout);
    // Exactly the option and one file name: "--import" alone passes requested() but ends here with
    // the usage text and exit code 1.
    if (arguments.size() != 2) {
        QTextStream(stderr) << QStringLiteral(
            "用法：Sorvel --import 旧版数据库文件（bible.dat 或 bibleNosound.dat）\n");
        return 1;
    }
    const ProgramFolders folders(programFolder, edition::silentEdition);
    const QString database = userdatafiles::locate(folders.databaseFile());
    const LegacyImportReport report = LegacyImport(database).run(arguments.at(1));
    out << report.text() << '\n';
    if (report.ok)
        out << QStringLiteral("导入的设置在下次启动本程序时生效。") << '\n';
    return report.ok ? 0 : 1;
}

} // namespace importcommand
