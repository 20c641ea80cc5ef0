/*
 * Launches the program's executable as a detached process, after checking that the stored path is
 * still an executable file.
 */
#include "platform/ProgramRestart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

ProcessRestart::ProcessRestart(QString program, QStringList arguments, QString folder)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_folder(std::move(folder))
{
}

ProcessRestart ProcessRestart::ofThisProcess(const QString &folder)
{
    // The first argument is the program's own name; passed on, it would reach the new instance as
    // an extra argument.
    return ProcessRestart(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1), folder);
}

void ProcessRestart::request()
{
    m_requested = true;
    QCoreApplication::exit(0);
}

bool ProcessRestart::startAgain(QString *reason) const
{
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable()) {
        // Here the reason is the bare path; a failed launch adds a second line with the system's
        // error.
        if (reason)
            *reason = m_program;
        return false;
    }
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(m_arguments);
    process.setWorkingDirectory(m_folder);
    if (process.startDetached())
        return true;
    if (reason)
        *reason = m_program + QLatin1Char('\n') + process.errorString();
    return false;
}
