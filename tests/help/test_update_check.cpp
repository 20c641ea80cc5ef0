/*
 * Tests the update check from the parsing of the version line up to the question and the opened
 * address. Most tests run the whole path: a loopback server plays three sites, a child process of
 * the program fetches from them in turn, and hooks record what would be asked and opened. No
 * dialog or browser appears. The last test replaces the child with small shell scripts that fail
 * in different ways.
 */
#include "data/Script.h"
#include "help/LoopbackHttpServer.h"
#include "help/UpdateCheck.h"
#include "help/VersionFetchProcess.h"
#include "help/VersionFile.h"
#include "help/WebAddress.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Answer = LoopbackHttpServer::Answer;

// What one run of the check did, gathered by the hooks, the beat timer and the server's request
// list.
struct CheckRun {
    QStringList questions; // "title|text"
    QStringList opened;
    QStringList requested;
    qint64 longestStallMs = 0;
    bool finished = false;
};

// The version file line: the marker, the number padded to position 15, the address.
QByteArray versionLine(const QByteArray &number, const QByteArray &address)
{
    // The marker takes 5 characters and the padded number 10, so the address begins at the 16th. A
    // number longer than 10 is not cut and would push the address along.
    return "#VER#" + number.leftJustified(10, ' ') + address;
}

// Runs one complete check against folders a, b and c of the same server and returns what happened.
// A path without a registered answer gives 404, so a test sets up only the sites it cares about.
// An empty mayAsk or convert leaves that hook or converter unset.
CheckRun runCheck(LoopbackHttpServer &server, const QString &fileName = QStringLiteral("nobver.txt"),
    std::function<bool()> mayAsk = {}, std::function<QString(const QString &)> convert = {})
{
    CheckRun run;
    // The program fetches in a child process of itself, with its fetch module.
    versionfetch::setProgram(QStringLiteral(SORVEL_PROGRAM_DIR "/Sorvel"));
    UpdateCheck check(
        { server.base(QStringLiteral("a")), server.base(QStringLiteral("b")), server.base(QStringLiteral("c")) },
        fileName, 5.202f);
    check.setTextConverter(std::move(convert));
    UpdateCheck::Hooks hooks;
    hooks.mayAskNow = std::move(mayAsk);
    // The reply is always yes, so an offer that gets this far goes straight on to the opening
    // step. The hooks refer to run, which is declared before check and therefore outlives it.
    hooks.ask = [&run](const QString &title, const QString &text) {
        run.questions << title + QLatin1Char('|') + text;
        return true;
    };
    hooks.open = [&run](const QUrl &url) {
        run.opened << url.toString();
        return true;
    };
    check.setHooks(hooks);
    QSignalSpy finished(&check, &UpdateCheck::finished);

    // The window's event loop must keep turning while the sites are asked.
    QElapsedTimer clock;
    QTimer beat;
    beat.setInterval(5);
    qint64 last = 0;
    // The beat is due every 5 ms. If something blocks the event loop, the next tick comes late and
    // the gap between two ticks records how long the block lasted.
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        run.longestStallMs = std::max(run.longestStallMs, now - last);
        last = now;
    });
    check.timer().setInterval(0);
    clock.start();
    beat.start();
    check.start();
    // Waiting turns the event loop that the check, the beat and the test's own timers need. After
    // 30 seconds it gives up and finished stays false.
    run.finished = waitFor([&] { return finished.count() > 0; }, 30000);
    beat.stop();
    run.requested = server.requestedPaths();
    return run;
}

} // namespace

TEST(VersionFile, ParsesTheMarkerTheTrimmedNumberAndTheAddress)
{
    // The spaces around the address are trimmed along with the padding of the number.
    const auto offer = versionfile::parse(QString::fromLatin1(versionLine("5.30", "  http://x.example/d ")), 5.202f);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->versionText, QStringLiteral("5.30"));
    EXPECT_EQ(offer->address, QStringLiteral("http://x.example/d"));
    // Only a higher number is an offer: 5.202 equals the running version and 5.2 lies below it.
    EXPECT_FALSE(versionfile::parse(QString::fromLatin1(versionLine("5.202", "http://x.example/d")), 5.202f));
    EXPECT_FALSE(versionfile::parse(QString::fromLatin1(versionLine("5.2", "http://x.example/d")), 5.202f));
    // Marker and number fill 15 characters, so 17 leave a two-character address, which is refused,
    // and 18 leave three, which is enough here. The parser does not check that "abc" is a web
    // address.
    EXPECT_FALSE(versionfile::parse(QStringLiteral("#VER#6         ab"), 5.202f)); // 17 characters
    EXPECT_TRUE(versionfile::parse(QStringLiteral("#VER#6         abc"), 5.202f)); // 18
    // The marker must match in case.
    EXPECT_FALSE(versionfile::parse(QStringLiteral("#ver#6         abc"), 5.202f));
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpened)
{
    QStringList opened;
    // The opener accepts everything it is given, so each refusal below must come from
    // webaddress::open() itself, and the empty list shows that the opener was not even called.
    const auto opener = [&opened](const QUrl &url) {
        opened << url.toString();
        return true;
    };
    for (const char *bad : { "file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>", "sorvel://run",
             "/usr/bin/xterm", "http://", "ftp://example.org/a", "" })
        EXPECT_FALSE(webaddress::open(QString::fromLatin1(bad), opener)) << bad;
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(webaddress::open(QStringLiteral("https://example.org/a"), opener));
    // The scheme may be written in capitals.
    EXPECT_TRUE(webaddress::open(QStringLiteral("HTTP://example.org/"), opener));
    EXPECT_EQ(opened.size(), 2);
}

TEST(UpdateCheck, SitesComeFromSorvelIni)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("sorvel.ini"));
    auto write = [&ini](const QByteArray &text) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // The space before the second entry is trimmed and the file address is dropped before the
    // limit of three applies. That is why c.example still gets in as the third site and d.example
    // does not.
    write(
        "[update]\nsites=https://a.example/, http://b.example/u/,file:///tmp/,https://c.example/,https://d.example/\n");
    EXPECT_EQ(UpdateCheck::sitesFromIni(ini),
        QStringList({ "https://a.example/", "http://b.example/u/", "https://c.example/" }));
    // This address does not end in a slash and leaves no site. An empty value and a missing file
    // give the same empty list, with no built-in site in its place.
    write("[update]\nsites=https://a.example/only\n");
    EXPECT_TRUE(UpdateCheck::sitesFromIni(ini).isEmpty());
    write("[update]\nsites=\n");
    EXPECT_TRUE(UpdateCheck::sitesFromIni(ini).isEmpty());
    EXPECT_TRUE(UpdateCheck::sitesFromIni(dir.filePath(QStringLiteral("missing.ini"))).isEmpty());
    // True stands for the silent edition, false for the voiced one.
    EXPECT_EQ(UpdateCheck::versionFileName(true), QStringLiteral("nobver.txt"));
    EXPECT_EQ(UpdateCheck::versionFileName(false), QStringLiteral("bver.txt"));
}

TEST(UpdateCheck, NewerVersionIsOfferedOnceAndItsAddressOpenedOnYes)
{
    LoopbackHttpServer server;
    const QByteArray address = server.base(QStringLiteral("download")).toLatin1() + "Sorvel.tar.xz";
    server.setAnswer("/a/nobver.txt", { 200, versionLine("5.30", address) });
    const CheckRun run = runCheck(server);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.questions, QStringList(QStringLiteral("软件更新|软件有新的版本5.30，是否下载更新?")));
    EXPECT_EQ(run.opened, QStringList(QString::fromLatin1(address)));
    // The first site gave a usable answer, so the other two are not contacted.
    EXPECT_EQ(run.requested, QStringList(QStringLiteral("/a/nobver.txt")));
}

TEST(UpdateCheck, TheVoicedEditionAsksForBverTxt)
{
    LoopbackHttpServer server;
    // The number is shown as the file has it, "6" and not "6.0".
    server.setAnswer("/a/bver.txt", { 200, versionLine("6", "http://127.0.0.1/x") });
    const CheckRun run = runCheck(server, QStringLiteral("bver.txt"));
    EXPECT_EQ(run.requested, QStringList(QStringLiteral("/a/bver.txt")));
    EXPECT_EQ(run.questions, QStringList(QStringLiteral("软件更新|软件有新的版本6，是否下载更新?")));
}

TEST(UpdateCheck, TheQuestionIsInTheScriptOfTheRun)
{
    LoopbackHttpServer server;
    server.setAnswer("/a/nobver.txt", { 200, versionLine("5.30", "https://example.org/") });
    // The converter has to reach both the title and the text, since both are compared in
    // traditional characters.
    const Script traditional(true);
    const CheckRun run = runCheck(
        server, QStringLiteral("nobver.txt"), {}, [&traditional](const QString &text) { return traditional.ui(text); });
    EXPECT_EQ(run.questions, QStringList(QStringLiteral("軟件更新|軟件有新的版本5.30，是否下載更新?")));
}

TEST(UpdateCheck, QuestionWaitsUntilTheWindowMayAsk)
{
    LoopbackHttpServer server;
    server.setAnswer("/a/nobver.txt", { 200, versionLine("5.30", "https://example.org/") });
    bool mayAsk = false;
    // This timer fires inside the event loop that runCheck() turns. Until then the offer must be
    // held back, not dropped, so the question comes once and no sooner than 1.5 seconds after the
    // start.
    QTimer::singleShot(1500, [&mayAsk] { mayAsk = true; });
    QElapsedTimer clock;
    clock.start();
    const CheckRun run = runCheck(server, QStringLiteral("nobver.txt"), [&mayAsk] { return mayAsk; });
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(run.questions.size(), 1);
}

// Hostile and broken answers: the window never stalls, nothing is asked where there is
// nothing to offer, nothing but a web address is opened, and a site that fails or
// answers outside 8..100 characters hands over to the next one.
struct HostileCase {
    const char *name;
    // Given by site a only; b and c answer 404.
    Answer primary;
    // Whether the check goes on to site b. An answer of acceptable length ends the search even
    // when it holds no offer.
    bool secondAsked;
    int questions;
    int opened;
};

class HostileAnswers : public ::testing::TestWithParam<HostileCase> { };

TEST_P(HostileAnswers, NeverFreezeNeverOpenAnythingButTheWeb)
{
    const HostileCase &c = GetParam();
    LoopbackHttpServer server;
    server.setAnswer("/a/nobver.txt", c.primary);
    const CheckRun run = runCheck(server);
    ASSERT_TRUE(run.finished) << c.name;
    // The loop beats every 5 ms, so 300 ms leaves room for a busy machine and still catches a
    // fetch that blocks the window.
    EXPECT_LT(run.longestStallMs, 300) << c.name;
    EXPECT_EQ(run.requested.contains(QStringLiteral("/b/nobver.txt")), c.secondAsked) << c.name;
    if (c.secondAsked) {
        EXPECT_TRUE(run.requested.contains(QStringLiteral("/c/nobver.txt"))) << c.name; // the second 404s
    }
    EXPECT_EQ(run.questions.size(), c.questions) << c.name;
    EXPECT_EQ(run.opened.size(), c.opened) << c.name;
    for (const QString &url : run.opened)
        EXPECT_TRUE(url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")));
}

namespace {

// Builds a valid offer of exactly the given length by stretching its address. The fixed part is 32
// characters, so sized(100) adds 68 and length must not be below 32.
QByteArray sized(int length)
{
    const QByteArray head = versionLine("5.30", "http://127.0.0.1/");
    return head + QByteArray(length - head.size(), 'x');
}

} // namespace

// The pairs 7 and 8, and 100 and 101, sit on either side of the length limits; 17 and 18 on either
// side of the shortest offer. 1e38 fits in a float and counts as newer, while 1e39 exceeds its
// range and is refused. "18 characters" parses, yet asks nothing because "abc" is no web address.
// The UTF-8 literal is split because a 5 straight after \xaf would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(UpdateCheck, HostileAnswers,
    ::testing::Values(HostileCase { "10 MB body", { 200, QByteArray(10 << 20, 'A') }, true, 0, 0 },
        HostileCase { "10 MB body without a length", { 200, QByteArray(10 << 20, 'A'), {}, false, false }, true, 0, 0 },
        HostileCase { "one byte a second", { 200, versionLine("5.30", "http://127.0.0.1/"), {}, true }, true, 0, 0 },
        HostileCase { "redirect loop", { 302, "", "/a/nobver.txt" }, true, 0, 0 },
        HostileCase { "server error", { 500, versionLine("5.30", "http://127.0.0.1/") }, true, 0, 0 },
        HostileCase { "invalid UTF-8",
            { 200,
                "#VER#\xff\xfe\xc0\xaf"
                "5.30  http://127.0.0.1/\xff" },
            false, 0, 0 },
        HostileCase { "7 characters", { 200, "#VER#12" }, true, 0, 0 },
        HostileCase { "8 characters", { 200, "#VER#123" }, false, 0, 0 },
        HostileCase { "17 characters", { 200, "#VER#6         ab" }, false, 0, 0 },
        HostileCase { "18 characters", { 200, "#VER#6         abc" }, false, 0, 0 },
        HostileCase { "100 characters", { 200, sized(100) }, false, 1, 1 },
        HostileCase { "101 characters", { 200, sized(101) }, true, 0, 0 },
        HostileCase { "120 characters", { 200, sized(120) }, true, 0, 0 },
        HostileCase { "3000 characters", { 200, QByteArray(3000, '#') }, true, 0, 0 },
        HostileCase { "number abc", { 200, versionLine("abc", "http://127.0.0.1/") }, false, 0, 0 },
        HostileCase { "number 1e38", { 200, versionLine("1e38", "http://127.0.0.1/") }, false, 1, 1 },
        HostileCase { "number 1e39", { 200, versionLine("1e39", "http://127.0.0.1/") }, false, 0, 0 },
        HostileCase { "number NaN", { 200, versionLine("NaN", "http://127.0.0.1/") }, false, 0, 0 },
        HostileCase { "number inf", { 200, versionLine("inf", "http://127.0.0.1/") }, false, 0, 0 },
        HostileCase { "equal version", { 200, versionLine("5.202", "http://127.0.0.1/") }, false, 0, 0 },
        HostileCase { "file address", { 200, versionLine("5.30", "file:///etc/passwd") }, false, 0, 0 },
        HostileCase { "javascript address", { 200, versionLine("5.30", "javascript:alert(1)") }, false, 0, 0 },
        HostileCase { "bare path", { 200, versionLine("5.30", "/usr/bin/xterm") }, false, 0, 0 }),
    [](const ::testing::TestParamInfo<HostileCase> &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "10 MB body" becomes
        // "10_MB_body". Case names must still differ after this replacement. The cast is needed
        // because isalnum() is undefined for negative char values.
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(UpdateCheck, SecondSiteAnswersWhenThePrimaryIsTooLong)
{
    LoopbackHttpServer server;
    // At 120 characters this is a well-formed offer over the limit of 100, so it is passed over
    // for its length alone. The second site then settles the matter and the third is not asked.
    server.setAnswer("/a/nobver.txt", { 200, sized(120) });
    server.setAnswer("/b/nobver.txt", { 200, versionLine("5.30", "https://example.org/get") });
    const CheckRun run = runCheck(server);
    EXPECT_EQ(run.requested, QStringList({ "/a/nobver.txt", "/b/nobver.txt" }));
    EXPECT_EQ(run.questions.size(), 1);
    EXPECT_EQ(run.opened, QStringList(QStringLiteral("https://example.org/get")));
}

// A child that fails in any way is an empty answer, given once and in time; what it
// wrote before failing is not taken.
TEST(UpdateCheck, AChildThatFailsIsNoAnswer)
{
    struct Case {
        const char *name;
        QByteArray script; // empty: no such program
    };
    const QByteArray line = versionLine("5.30", "https://example.org/");
    // The first three children write a complete, valid offer before they fail, so taking output
    // too early would show up as a non-empty answer. The sleeps use exec so that the shell becomes
    // the sleeping process and killing the child leaves nothing running.
    const Case cases[] = {
        { "crashes", "#!/bin/sh\nprintf '" + line + "'\nkill -SEGV $$\n" },
        { "hangs", "#!/bin/sh\nprintf '" + line + "'\nexec sleep 30\n" },
        { "fails", "#!/bin/sh\nprintf '" + line + "'\nexit 3\n" },
        { "writes too much", "#!/bin/sh\nhead -c 100000 /dev/zero\nexec sleep 30\n" },
        { "is missing", "" },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("fetcher"));
        // For the last case the file is never created, so starting the child itself fails.
        if (!c.script.isEmpty()) {
            QFile file(program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.script);
            // The script must be closed before it is run: closing writes out the buffer, and Linux
            // refuses to execute a file still open for writing.
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        VersionFetchProcess fetch(program);
        // The deadline of 1.5 seconds is well under the 3 seconds allowed below and the 30 seconds
        // a sleeping child would take.
        fetch.setDeadline(1500);
        QSignalSpy fetched(&fetch, &VersionFetchProcess::fetched);
        QElapsedTimer clock;
        clock.start();
        // The scripts ignore their arguments, so nothing is fetched from this address.
        fetch.fetch({ QUrl(QStringLiteral("http://127.0.0.1:9/nobver.txt")) });
        EXPECT_TRUE(waitFor([&] { return fetched.count() > 0; }, 5000)) << c.name;
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
        // The extra wait would catch a second signal, such as one for the error and another for
        // the end of the process.
        QTest::qWait(100);
        ASSERT_EQ(fetched.count(), 1) << c.name;
        EXPECT_TRUE(fetched.at(0).at(0).toString().isEmpty()) << c.name;
    }
}
