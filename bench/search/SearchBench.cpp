// Verse search over the whole Bible, side by side: Sorvel's search, the same words as
// SQL LIKE on the verse table, a bare memmem scan for the longest word, and the walk
// written plainly. Prints p50/p95 per method and the ratios, then the window figures.
#include "app/AppServices.h"
#include "search/FindWindow.h"
#include "search/PlainSearch.h"
#include "search/QuickSearch.h"
#include "search/SearchSession.h"
#include "search/SearchWindowLauncher.h"
#include "search/SearchWords.h"
#include "search/VerseSearch.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// The data all four methods search, built once. The verses are kept twice, as separate strings for
// the plain walk and as one UTF-8 block for the byte scan. The directory is declared first so that
// it is removed last, after the services and the search that depend on its database.
struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<VerseSearch> search;
    std::vector<QString> texts;
    QByteArray utf8; // every verse text run together, as the scan sees the Bible
    std::vector<QString> queries;
    double firstSearchMs = 0;

    Bench()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(edition::databaseFileName()));
        QFile::setPermissions(dir.filePath(edition::databaseFileName()), QFile::ReadOwner | QFile::WriteOwner);
        services = std::make_unique<AppServices>(dir.path());
        search = std::make_unique<VerseSearch>(services->store(), services->catalogue());
        const auto start = Clock::now();
        // Timed before the loop below reads the verses, so this figure includes the reading and
        // indexing that later searches are spared.
        search->find({ QStringLiteral("神") }, {});
        firstSearchMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (const VerseRecord &row : services->store().verses(0, 31102)) {
            texts.push_back(row.strjw);
            utf8 += row.strjw.toUtf8();
            // The line break keeps a phrase from matching across the end of one verse and the
            // start of the next.
            utf8 += '\n';
        }
        makeQueries();
    }

    // Words and phrases of 1-6 characters cut from the text (no punctuation or spaces),
    // one to five per query, plus the edge cases of the walk.
    void makeQueries()
    {
        // The fixed seed gives the same queries on every run over the same text, so figures from
        // different runs can be compared.
        QRandomGenerator random(7);
        // Draws again until the piece lies within one verse and holds only letters; Chinese
        // characters count as letters here. bounded() excludes its upper limit, so a verse of 10
        // characters and a length of 4 allow starts 0 to 6. The text must contain a run of letters
        // of the requested length, or the loop does not end.
        const auto word = [&](int length) {
            for (;;) {
                const QString &verse = texts[random.bounded(int(texts.size()))];
                if (verse.size() < length)
                    continue;
                const QString piece = verse.mid(random.bounded(int(verse.size()) - length + 1), length);
                if (std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); }))
                    return piece;
            }
        };
        for (int q = 0; q < 240; ++q) {
            // The first 150 queries have one word, the other 90 have two to five. Query 150 gets 2
            // + 150 % 4 = 4 words, of lengths 1, 2, 3 and 4.
            const int words = q < 150 ? 1 : 2 + q % 4;
            QStringList parts;
            for (int w = 0; w < words; ++w)
                parts.append(word(1 + (q + w) % 6));
            queries.push_back(parts.join(QLatin1Char(' ')));
        }
        // Among these are a repeated word, a word contained in another, six words at once,
        // punctuation alone and a phrase meant to find nothing. They bring the total to 251
        // queries.
        for (const char *edge : { "神 神", "爱 爱心", "的", "的 的 的 的 的", "耶和华", "以马内利", "甲 乙 丙 丁 戊 己",
                 "神爱世人", "，", "耶稣 基督 圣灵 父 爱", "没有这样的经文啊" })
            queries.push_back(QString::fromUtf8(edge));
    }
};

Bench &bench()
{
    static Bench b;
    return b;
}

// --- the four methods, each over the whole Bible, at most 2000 hits ---------------

int sorvel(const QString &query)
{
    return int(bench().search->find(search::parseSearchWords(query), {}).size());
}

// The reference for correctness: report() compares its hit count with that of sorvel() for every
// query.
int plainWalk(const QString &query)
{
    return int(plainSearch(bench().texts, search::parseSearchWords(query), 0, 31102).size());
}

// One prepared statement per number of words, stored at that number minus one, so a timed search
// need not compile its SQL again. For two words the condition is strjw LIKE ?1 AND strjw LIKE ?2.
struct LikeQueries {
    std::vector<SqliteStatement> byWordCount;
    LikeQueries()
    {
        for (int n = 1; n <= search::maxWords; ++n) {
            QString sql = QStringLiteral("SELECT rowid FROM bible WHERE strjw LIKE ?1");
            for (int w = 2; w <= n; ++w)
                sql += QStringLiteral(" AND strjw LIKE ?%1").arg(w);
            byWordCount.push_back(
                bench().services->store().database().prepare(sql + QStringLiteral(" ORDER BY rowid LIMIT 2000")));
        }
    }
};

int sqlLike(const QString &query)
{
    // Prepared during the first call. That cost falls on one run of the first query, and the
    // median of three runs drops it.
    static LikeQueries like;
    const QStringList words = search::parseSearchWords(query);
    // Needs between one and search::maxWords words, the range for which statements exist.
    SqliteStatement &statement = like.byWordCount[words.size() - 1];
    // SQLite refuses new bindings on a statement that has been stepped and not reset. Its
    // parameters count from 1, the words from 0.
    statement.reset();
    for (int w = 0; w < words.size(); ++w)
        statement.bind(w + 1, QLatin1Char('%') + words[w] + QLatin1Char('%'));
    int rows = 0;
    while (statement.step())
        ++rows;
    return rows;
}

// A lower bound for comparison rather than a full search: it looks for the first parsed word only
// and counts occurrences, not verses, so its result is left out of the comparison of hit counts.
int memmemScan(const QString &query)
{
    const QByteArray needle = search::parseSearchWords(query).front().toUtf8();
    const char *haystack = bench().utf8.constData();
    const std::size_t length = std::size_t(bench().utf8.size());
    int found = 0;
    for (std::size_t at = 0; found < 2000;) {
        const void *hit = memmem(haystack + at, length - at, needle.constData(), std::size_t(needle.size()));
        if (!hit)
            break;
        ++found;
        // Continues behind the match, so hits do not overlap: a 3-byte needle found at 100 resumes
        // at 103.
        at = std::size_t(static_cast<const char *>(hit) - haystack) + std::size_t(needle.size());
    }
    return found;
}

// Median of `repeats` runs of each query, in microseconds.
std::vector<double> perQuery(const std::function<int(const QString &)> &method, int repeats)
{
    std::vector<double> times;
    for (const QString &query : bench().queries) {
        std::vector<double> runs;
        for (int r = 0; r < repeats; ++r) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(method(query));
            runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        // Puts just the middle element in place, which is all a median needs: index 7 of 15 runs,
        // index 1 of 3. An even number of repeats would give the upper of the two middle values.
        std::nth_element(runs.begin(), runs.begin() + repeats / 2, runs.end());
        times.push_back(runs[repeats / 2]);
    }
    return times;
}

// Sorts its own copy, so the caller's times stay in query order. With 251 times, 0.95 picks index
// 238, and 1.0 would give 251 and is held to 250, the maximum. The list must not be empty, because
// size() - 1 would wrap round.
double percentile(std::vector<double> times, double p)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, std::size_t(p * double(times.size())))];
}

void report()
{
    Bench &b = bench();
    int disagreements = 0;
    // Compares numbers of hits, not the hits themselves; each differing query adds one.
    for (const QString &query : b.queries)
        disagreements += sorvel(query) != plainWalk(query);
    const std::vector<double> fast = perQuery(sorvel, 15);
    const std::vector<double> like = perQuery(sqlLike, 3);
    const std::vector<double> scan = perQuery(memmemScan, 9);
    const std::vector<double> plain = perQuery(plainWalk, 3);
    double worstScanRatio = 0;
    // Relies on fast and scan being in the same query order. The floor of 0.001 microseconds
    // prevents a division by zero.
    for (std::size_t q = 0; q < fast.size(); ++q)
        worstScanRatio = std::max(worstScanRatio, fast[q] / std::max(scan[q], 0.001));

    std::printf("\nVerse search, whole Bible, %zu queries (1-5 words of 1-6 characters and the edge cases), "
                "at most 2000 hits; median of repeated runs per query, in microseconds\n",
        b.queries.size());
    std::printf("%-22s %10s %10s %10s %10s\n", "method", "p50", "p95", "max", "mean");
    const auto row = [](const char *name, const std::vector<double> &t) {
        double sum = 0;
        for (double x : t)
            sum += x;
        std::printf("%-22s %10.1f %10.1f %10.1f %10.1f\n", name, percentile(t, 0.5), percentile(t, 0.95),
            percentile(t, 1.0), sum / double(t.size()));
    };
    row("Sorvel (index + walk)", fast);
    row("SQL LIKE", like);
    row("memmem longest word", scan);
    row("plain walk (QString)", plain);
    // These are ratios of two percentiles, each taken over its own method's times, so the two
    // figures in a ratio may come from different queries.
    std::printf("ratios at p95: SQL LIKE / Sorvel = %.1fx, Sorvel / memmem = %.2fx, plain / Sorvel = %.1fx\n",
        percentile(like, 0.95) / percentile(fast, 0.95), percentile(fast, 0.95) / percentile(scan, 0.95),
        percentile(plain, 0.95) / percentile(fast, 0.95));
    std::printf("worst single query Sorvel / memmem = %.2fx; first search (texts read and indexed) %.1f ms; "
                "hit counts differing from the plain walk: %d\n\n",
        worstScanRatio, b.firstSearchMs, disagreements);
}

// --- the window: Enter to the painted grid with 2000 results ----------------------

void showTwoThousand(benchmark::State &state, QSize size)
{
    Bench &b = bench();
    const FixedTexts &texts = b.services->texts();
    QuickSearch quick(b.services->catalogue(), texts.all, texts.oldTestament, texts.newTestament);
    QWidget owner;
    SearchWindowLauncher launcher(quick, *b.search, b.services->catalogue(), b.services->script(),
        { texts.all, texts.oldTestament, texts.newTestament }, &owner);
    quick.openEmpty();
    FindWindow *window = launcher.window();
    window->resize(size);
    window->findChild<SearchSession *>()->setText(QStringLiteral("的"));
    QApplication::processEvents();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->runSearch();
        // The painter lives for one iteration only, since an image can have just one active
        // painter. render() draws synchronously, so the painting is timed without running the
        // event loop.
        QPainter painter(&target);
        window->render(&painter);
    }
    // Lets the reader confirm that the grid really held the intended number of rows.
    state.counters["rows"] = window->grid()->model()->rowCount();
    window->close();
}

void searchAllQueries(benchmark::State &state, int (*method)(const QString &))
{
    for (auto _ : state) {
        for (const QString &query : bench().queries)
            benchmark::DoNotOptimize(method(query));
    }
    // A rate divides the count by the elapsed seconds, and kInvert turns that into seconds per
    // query. Ten iterations of 251 queries in 0.0251 s make 100,000 queries a second, reported as
    // 10 microseconds each.
    state.counters["per_query_us"] = benchmark::Counter(
        double(state.iterations() * bench().queries.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(searchAllQueries, sorvel, sorvel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchAllQueries, sql_like, sqlLike)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(searchAllQueries, memmem, memmemScan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(showTwoThousand, window_760x480, QSize(760, 480))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(showTwoThousand, window_1920x1080, QSize(1920, 1080))->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must be set before the QApplication is constructed, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Runs whatever benchmark filter is given, and builds the shared data before the registered
    // benchmarks start.
    report();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
