/*
 * Takes the data of an older program's database file into the current one, either after a question
 * at start-up or when a caller with a window asks. Both routes meet in chooseAndImport, which
 * picks the file, runs the import and shows its report.
 */
#include "app/LegacyImportFlow.h"

#include "app/ProgramFolders.h"
#include "app/UserDataFiles.h"
#include "data/LegacyImport.h"
#include "data/Script.h"
#include "platform/FileChooser.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QGuiApplication>

LegacyImportFlow::LegacyImportFlow(QString databaseFile, const Script *script)
    : m_databaseFile(std::move(databaseFile))
    , m_script(script)
{
}

QString LegacyImportFlow::ui(const QString &simplified) const
{
    // The start-up route passes a null script, so its words stay exactly as written here.
    return m_script ? m_script->ui(simplified) : simplified;
}

bool LegacyImportFlow::chooseAndImport(QWidget *parent, bool askRestart)
{
    const QString oldFile = filechooser::openFile(parent,
        ui(QStringLiteral("选择旧版程序的数据库文件（bible.dat 或 bibleNosound.dat）")), QDir::homePath(),
        ui(QStringLiteral("旧版数据库")) + QStringLiteral(" (*.dat *.mdb);;") + ui(QStringLiteral("所有文件"))
            + QStringLiteral(" (*)"));
    if (oldFile.isEmpty())
        return false;
    // The report names files and the old data as they are; only the program's own
    // words around it follow the script of the run.
    // About a second for a whole Bible's timings: the operator sees that it works.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const LegacyImportReport report = LegacyImport(m_databaseFile).run(oldFile);
    // The override cursor covers the whole application, so it goes before a message box opens and
    // waits for a click.
    QGuiApplication::restoreOverrideCursor();
    if (!report.ok) {
        messageboxes::error(parent, ui(QStringLiteral("错误")), report.text());
        return false;
    }
    if (!askRestart) {
        messageboxes::warning(parent, ui(QStringLiteral("提示：")), report.text());
        return true;
    }
    // False here means only that the restart was declined: the import is already done, so callers
    // must not take it for a failure.
    return messageboxes::question(parent, ui(QStringLiteral("提示：")),
        report.text() + QStringLiteral("\n\n")
            + ui(QStringLiteral("导入的数据在程序重新启动后生效，在此之前仍使用原来的设置和历史记录。"
                                "是否现在重新启动程序？")));
}

void LegacyImportFlow::offerAtFirstStart(const QString &programFolder, bool silentEdition)
{
    const QString programFile = ProgramFolders(programFolder, silentEdition).databaseFile();
    if (!userdatafiles::firstUse(programFile))
        return;
    const bool wanted = messageboxes::question(nullptr, QStringLiteral("提示："),
        QStringLiteral("这是您第一次在这台电脑上使用本程序，还没有您自己的数据库。\n"
                       "是否从旧版程序（Windows 版）的数据库导入设置、历史记录、继续朗读记录和经文时间？"),
        messageboxes::Default::No);
    if (!wanted)
        return;
    // The result is dropped: a cancelled choice or a failed import lets start-up go on, just as a
    // "no" above does.
    LegacyImportFlow(userdatafiles::locate(programFile), nullptr).chooseAndImport(nullptr, false);
}
