#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/ProgramFolders.h"
#include "data/StoreError.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        twips::setLogicalDpi(screen->logicalDotsPerInchY());

    std::unique_ptr<AppServices> services;
    try {
        services = std::make_unique<AppServices>(ProgramFolders::applicationFolder());
    } catch (const StoreError &error) {
        messageboxes::error(nullptr, QStringLiteral("错误"), error.message());
        return 1;
    }

    MainWindow window(*services);
    window.show();
    return app.exec();
}
