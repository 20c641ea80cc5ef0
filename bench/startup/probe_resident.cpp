// Resident memory of the running program at the projector: started from its program
// folder, one search run (the search window open with its results), Psalm 119 shown
// with the window full screen and the mirror open, both painted. Prints the resident set
// size in KiB at start and after each step. Run it on a display of 1920 x 1080. With
// the argument "psalm23" it shows Psalm 23 instead: six verses, large text.
#include "ProbeReport.h"
#include "app/AppCore.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "display/GlyphCache.h"
#include "display/SecondScreen.h"
#include "display/WindowModes.h"
#include "search/QuickSearch.h"
#include "selection/VerseGroups.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void print(const char *what)
{
    QTextStream(stdout) << what << " " << residentKiB() << " KiB (large glyphs " << GlyphCache::shared()->bytes() / 1024
                        << " KiB)" << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool psalm23 = QCoreApplication::arguments().contains(QStringLiteral("psalm23"));
    return runSorvel(QStringLiteral(SORVEL_PROGRAM_DIR), [psalm23](QWidget *window) {
        QTimer::singleShot(0, [window, psalm23] {
            AppCore &core = static_cast<MainWindow *>(window)->core();
            settle(1000);
            print("start");
            core.quickSearch().setText(QStringLiteral("耶和华 恩典"));
            core.quickSearch().submit();
            settle(1500);
            print("search");
            if (psalm23)
                core.groups().select(0, { 2, 1, 22, 0, 5 });
            else
                core.groups().select(0, { 2, 1, 118, 0, 175 });
            core.windowModes().requestMode(5);
            core.windowModes().applyPendingMode();
            settle(1000);
            core.secondScreen().ToggleSecondScreen();
            settle(2000);
            print(psalm23 ? "psalm23" : "psalm119");
            QCoreApplication::exit(0);
        });
    });
}
