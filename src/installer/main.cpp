// Pelinst: installs Sorvel from the distribution folder it runs from.
#include "installer/EditionNames.h"
#include "installer/InstallerState.h"
#include "installer/InstallerWindow.h"
#include "installer/Prompts.h"
#include "installer/SystemFolders.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Must exist before any widget, and applicationDirPath() below relies on it as well.
    QApplication app(argc, argv);
    // Declared before the window, so it is destroyed after it and the window's reference stays
    // valid.
    Prompts prompts;
    InstallerWindow window(InstallerState::load(QCoreApplication::applicationDirPath(), EditionNames::ofThisBuild(),
                               SystemFolders::detect()),
        prompts, {});
    window.show();
    return QApplication::exec();
}
