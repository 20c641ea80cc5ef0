#include "app/Startup.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "data/StoreError.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QScreen>

namespace {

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
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        twips::setLogicalDpi(screen->logicalDotsPerInchY());

    std::unique_ptr<AppServices> services;
    try {
        services = std::make_unique<AppServices>(programFolder);
    } catch (const StoreError &error) {
        messageboxes::error(nullptr, QStringLiteral("错误"), error.message());
        return 1;
    }

    const Script &script = services->script();
    messageboxes::setButtonTexts(
        script.ui(QStringLiteral("确定")), script.ui(QStringLiteral("是")), script.ui(QStringLiteral("否")));
    AppCore core(*services);
    MainWindow window(core);
    FirstPaintWatcher watcher(&window, onFirstPaint);
    window.show();
    return QApplication::exec();
}
