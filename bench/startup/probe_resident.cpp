// Resident memory of the running program at the projector: started from its program
// folder, one search run (the search window open with its results), Psalm 119 shown
// with the window full screen and the mirror open, both painted. Prints the resident set
// size in KiB at start and after each step. Run it on a display of 1920 x 1080. With
// the argument "psalm23" it shows Psalm 23 instead: six verses, large text.
// PROBE_MAPPINGS=<folder> also writes what each step has mapped (dumpMappings).
#include "ProbeReport.h"
#include "app/AppCore.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "display/GlyphCache.h"
#include "display/SecondScreen.h"
#include "display/WindowModes.h"
#include "help/VersionFetchProcess.h"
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

// With PROBE_MAPPINGS=<folder>: the step's /proc/self/smaps as smaps_<step>, and for each
// mapped font file which of its pages are present as pages_<step> (file offset, path, then
// one digit a page), to see what holds the memory.
void dumpMappings(const char *what)
{
    const QString folder = qEnvironmentVariable("PROBE_MAPPINGS");
    if (folder.isEmpty())
        return;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile smapsCopy(folder + QStringLiteral("/smaps_") + QLatin1String(what));
    if (smaps.open(QIODevice::ReadOnly) && smapsCopy.open(QIODevice::WriteOnly))
        smapsCopy.write(smaps.readAll());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    QFile pages(folder + QStringLiteral("/pages_") + QLatin1String(what));
    if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly) || !pages.open(QIODevice::WriteOnly))
        return;
    constexpr quint64 page = 4096;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6
            || !(fields.last().endsWith(".ttf") || fields.last().endsWith(".ttc") || fields.last().endsWith(".otf")))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        const quint64 from = range[0].toULongLong(nullptr, 16);
        const quint64 to = range[1].toULongLong(nullptr, 16);
        pagemap.seek(qint64(from / page * 8));
        const QByteArray entries = pagemap.read(qint64((to - from) / page * 8));
        QByteArray present;
        for (qsizetype i = 0; i + 8 <= entries.size(); i += 8)
            present += (quint8(entries[i + 7]) & 0x80) ? '1' : '0'; // bit 63: present
        pages.write(fields[2] + ' ' + fields.last() + ' ' + present + '\n');
    }
}

void print(const char *what)
{
    dumpMappings(what);
    QTextStream(stdout) << what << " " << residentKiB() << " KiB (large glyphs " << GlyphCache::shared()->bytes() / 1024
                        << " KiB)" << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool psalm23 = QCoreApplication::arguments().contains(QStringLiteral("psalm23"));
    // As the program does: the version file is fetched by a child.
    versionfetch::setProgram(QStringLiteral(SORVEL_PROGRAM_DIR "/Sorvel"));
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
