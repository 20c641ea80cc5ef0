/*
 * Runs the program from start to exit: offers the import, opens the services, shows the window and
 * runs the event loop. Afterwards everything is torn down in order, and only then may a requested
 * restart launch the next instance.
 */
#include "app/Startup.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/LegacyImportFlow.h"
#include "app/MainWindow.h"
#include "appearance/SetupController.h"
#include "data/StoreError.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramRestart.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QScreen>

namespace {

// Calls back once, after the window's first paint. The event is never swallowed, so the window
// still paints normally.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget *window, std::function<void(QWidget *)> callback)
        : m_window(window)
        , m_callback(std::move(callback))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && m_callback) {
            // Taking the callback out first makes later paints do nothing. The call is queued so
            // that it runs after this paint event has been handled, and Qt drops it if the window
            // is destroyed before then.
            auto callback = std::move(m_callback);
            m_callback = nullptr;
            QMetaObject::invokeMethod(
                m_window, [callback, window = m_window] { callback(window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void(QWidget *)> m_callback;
};

} // namespace

int runSorvel(const QString &programFolder, const std::function<void(QWidget *)> &onFirstPaint)
{
    // Set before any window is built, so that sizes given in twips convert with this screen's
    // resolution.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        twips::setLogicalDpi(screen->logicalDotsPerInchY());

    LegacyImportFlow::offerAtFirstStart(programFolder, edition::silentEdition);
    std::unique_ptr<AppServices> services;
    try {
        services = std::make_unique<AppServices>(programFolder);
    } catch (const StoreError &error) {
        messageboxes::error(nullptr, QStringLiteral("错误"), error.message());
        return 1;
    }

    // A language change ends the event loop; the program starts again only once this
    // instance has closed its windows and its database.
    ProcessRestart restart = ProcessRestart::ofThisProcess(programFolder);
    QString restartTitle;
    QString restartFailed;
    int code = 0;
    {
        // This block bounds the lifetimes: the watcher goes first, then the window, then the core,
        // all before the services are reset.
        const Script &script = services->script();
        AppCore core(*services);
        core.setup().setRestart(&restart);
        MainWindow window(core);
        FirstPaintWatcher watcher(&window, onFirstPaint);
        window.show();
        code = QApplication::exec();
        // Both texts are fetched now because the script belongs to the services, which are gone
        // when a failed restart is reported.
        restartTitle = script.ui(QStringLiteral("错误"));
        restartFailed = script.ui(QStringLiteral("程序无法重新启动，新的语言将在下次启动程序时生效。"));
    }
    services.reset();
    QString reason;
    if (restart.requested() && !restart.startAgain(&reason))
        messageboxes::error(nullptr, restartTitle, restartFailed + QLatin1Char('\n') + reason);
    return code;
}
