// Continuous reading's skip over chapters without a recording: the worst case walks the
// whole Bible once (no chapter recorded), checking each chapter's recording file.
#include "app/AppServices.h"
#include "audio/ChapterRecordings.h"
#include "audio/ReadingEntry.h"
#include "data/BookCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Steps through the catalogue one chapter at a time and asks ChapterRecordings about each place,
// over a copied database and a recordings directory that is created but left empty.
void BM_SkipRoundTheWholeBible(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(edition::databaseFileName(edition::silentEdition));
    QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), database);
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QDir().mkpath(dir.filePath(QStringLiteral("bible")));
    AppServices services(dir.path(), edition::silentEdition);
    const BookCatalogue &catalogue = services.catalogue();
    ChapterRecordings recordings(services.store(), catalogue, dir.filePath(QStringLiteral("bible/")));
    int total = 0;
    // The sum of all chapters sets the number of steps, so the walk ends by count and needs no
    // test for having come round.
    for (int chapters : catalogue.chapterCount)
        total += chapters;
    for (auto _ : state) {
        // Made anew in each round, so every walk starts from the same place.
        ReadingPlace place { 0, 0, 1 };
        int found = 0;
        for (int i = 0; i < total; ++i) {
            found += recordings.has(place);
            place = stepChapter(catalogue, place, 1);
        }
        // Keeps the compiler from dropping the count, which nothing else uses.
        benchmark::DoNotOptimize(found);
    }
    state.counters["chapters"] = total;
}
BENCHMARK(BM_SkipRoundTheWholeBible)->Unit(benchmark::kMillisecond);

} // namespace

// No widget or image is used here, so a QCoreApplication is enough and no platform has to be
// chosen.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
