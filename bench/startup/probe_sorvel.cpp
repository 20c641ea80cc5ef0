/*
 * Runs the whole program until its window callback reports and quits.
 */
#include "ProbeReport.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runSorvel(QStringLiteral(SORVEL_PROGRAM_DIR), [](QWidget *) { reportShownAndQuit(); });
}
