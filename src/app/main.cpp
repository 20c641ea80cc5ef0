#include "app/ProgramFolders.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runSorvel(ProgramFolders::applicationFolder());
}
