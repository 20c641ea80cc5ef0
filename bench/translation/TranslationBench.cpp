// The second translation: its first copy into the database, and the layout and painting
// of both languages against the Chinese alone.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/Edition.h"
#include "app/TranslationChoice.h"
#include "data/TranslationCache.h"
#include "display/LabelPainter.h"
#include "platform/FontCatalog.h"
#include "platform/SqliteDatabase.h"
#include "platform/SwordLibrary.h"
#include "search/GroupFilling.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString web = QStringLiteral("engWEB2015eb");
constexpr double twipsPerPixel = 15;

// A program folder with a fresh copy of the database and the SWORD module.
struct Folder {
    QTemporaryDir dir;
    QString database = dir.filePath(edition::databaseFileName());

    Folder()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        const QString module = QStringLiteral("lib%1.so").arg(swordlibrary::moduleName());
        QFile::copy(QDir(QStringLiteral(SORVEL_PROGRAM_DIR)).filePath(module), dir.filePath(module));
    }
};

// The running program at 1920 x 1080 with the WEB copied and Psalm 119 in group 0.
struct Program {
    Folder folder;
    std::unique_ptr<AppServices> services = std::make_unique<AppServices>(folder.dir.path());
    std::unique_ptr<AppCore> core = std::make_unique<AppCore>(*services);

    Program()
    {
        core->restore(fontcatalog::chineseFamilies());
        const double w = 1920 * twipsPerPixel;
        const double h = 1080 * twipsPerPixel;
        core->passage().setDisplaySize(w, h, w, h);
        core->translation().chooseTranslation(web);
    }

    void show(int book, int chapter, int first, int last, PassageLanguage language, int sizeIndex)
    {
        core->fonts().Cbwfsize.choose(sizeIndex);
        core->translation().setLanguage(0, language);
        showReferenceInGroup(core->groups(), services->catalogue(), 0, { book, chapter, first, last });
    }
};

Program &program()
{
    static Program p;
    return p;
}

// The WEB read through the module library and written into the database, as the first
// choice of it does (target: 3 s).
void BM_FirstCopyOfWeb(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<Folder>();
        auto db = std::make_unique<SqliteDatabase>(folder->database, SqliteDatabase::OpenMode::ReadWrite);
        TranslationCache cache(*db);
        state.ResumeTiming();

        auto modules = swordlibrary::open(QStringLiteral(SORVEL_PROGRAM_DIR));
        BibleModuleText text;
        if (!modules || !modules->read(web, text, {}, nullptr)) {
            state.SkipWithError("the WEB cannot be read");
            return;
        }
        cache.store(text);
        benchmark::DoNotOptimize(text.verses.data());

        state.PauseTiming();
        db.reset();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCopyOfWeb)->Unit(benchmark::kMillisecond)->Iterations(3);

// PTsw of Psalm 119:1-176: range(0) 0 Chinese, 1 both; range(1) the size item (0 =
// automatic, 16 = 36 points). Target: both at most twice the Chinese.
void BM_Psalm119Layout(benchmark::State &state)
{
    Program &p = program();
    p.show(18, 119, 1, 176, PassageLanguage(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        p.core->passage().PTsw();
    state.counters["lines"] = p.core->passage().labels().lineCount();
    state.counters["points"] = p.core->passage().lastLayout().fontSize;
}
BENCHMARK(BM_Psalm119Layout)
    ->ArgsProduct({ { 0, 1 }, { 0, 16 } })
    ->ArgNames({ "both", "size" })
    ->Unit(benchmark::kMillisecond);

// John 3:16-18 committed and painted at 1920 x 1080 (range(0): 0 Chinese, 1 both).
// Target: 4 ms.
void BM_CommitToPainted(benchmark::State &state)
{
    Program &p = program();
    p.show(42, 3, 16, 18, PassageLanguage(state.range(0)), 0);
    QImage image(1920, 1080, QImage::Format_RGB32);
    LabelPainter painter;
    const QRectF target(0, 0, 1920, 1080);
    for (auto _ : state) {
        p.core->passage().ShowPassage();
        QPainter on(&image);
        painter.paint(on, p.core->passage().labels(), target);
    }
}
BENCHMARK(BM_CommitToPainted)->Arg(0)->Arg(1)->ArgName("both")->Unit(benchmark::kMillisecond);

} // namespace
