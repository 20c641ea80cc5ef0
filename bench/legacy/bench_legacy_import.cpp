// Bringing an old installation's full database across (all 31,102 verses in both
// scripts): the whole import as the operator waits for it (the Jet file read by the
// program's reader process, checked, our database copied beside itself, one
// transaction), the same with the file read in this process, and the reading alone.
#include "data/LegacyImport.h"
#include "platform/JetReaderProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString oldFile
    = QDir(QStringLiteral(SORVEL_LEGACY_FIXTURES)).filePath(QStringLiteral("legacy-bibleNosound.dat"));

void BM_ImportFullDatabase(benchmark::State &state)
{
    if (!QFile::exists(oldFile)) {
        state.SkipWithError("the old-format fixtures are missing");
        return;
    }
    jetreader::setProgram(state.range(0) ? QStringLiteral(SORVEL_PROGRAM_FILE) : QString());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("bibleNosound.dat"));
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();
        const LegacyImportReport report = LegacyImport(database).run(oldFile);
        if (!report.ok)
            state.SkipWithError(report.failure.toStdString().c_str());
    }
}
// 1: through the reader process, as the program does; 0: read in this process.
BENCHMARK(BM_ImportFullDatabase)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadFullDatabase(benchmark::State &state)
{
    if (!QFile::exists(oldFile)) {
        state.SkipWithError("the old-format fixtures are missing");
        return;
    }
    jetreader::setProgram(QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(LegacyImport::read(oldFile).verses.rows.size());
}
BENCHMARK(BM_ReadFullDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
