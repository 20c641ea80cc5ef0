#include "app/ImportCommand.h"
#include "app/ProgramFolders.h"
#include "app/Startup.h"
#include "help/VersionFetchProcess.h"
#include "platform/JetReaderProcess.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <exception>

namespace {

// The last line of defence: an error that escaped an operator's action is reported and
// the program goes on with the state it had, instead of ending in the middle of a service.
class SorvelApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            report(QString::fromUtf8(error.what()));
        } catch (...) {
            report(QStringLiteral("未知错误"));
        }
        return false;
    }

private:
    void report(const QString &what)
    {
        // Shown after the failed event has unwound, never from inside it.
        QMetaObject::invokeMethod(
            this,
            [what] {
                QWidget *parent = QApplication::activeWindow();
                messageboxes::error(
                    parent, messageboxes::fixedText(QStringLiteral("错误")), messageboxes::fixedText(what));
            },
            Qt::QueuedConnection);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The import runs without a window, so it needs no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!arguments.isEmpty() && arguments.front() == QLatin1String(jetreader::option)) {
        QCoreApplication app(argc, argv);
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        return jetreader::serve(arguments, out);
    }
    if (!arguments.isEmpty() && arguments.front() == QLatin1String(versionfetch::option)) {
        QCoreApplication app(argc, argv);
        return versionfetch::serve(arguments);
    }
    if (importcommand::requested(arguments)) {
        QCoreApplication app(argc, argv);
        jetreader::setProgram(QCoreApplication::applicationFilePath());
        return importcommand::run(arguments, ProgramFolders::applicationFolder());
    }
    SorvelApplication app(argc, argv);
    // Old databases are read, and the version file fetched, by child processes of this program.
    jetreader::setProgram(QCoreApplication::applicationFilePath());
    versionfetch::setProgram(QCoreApplication::applicationFilePath());
    return runSorvel(ProgramFolders::applicationFolder());
}
