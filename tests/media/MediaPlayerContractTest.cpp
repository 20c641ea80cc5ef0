/*
 * Runs the same set of tests on each row of kCases, so that the players can stand in for one
 * another. SetUp() makes a new player for each test and records its state changes and errors from
 * the beginning. The tests then drive it through the common MediaPlayer interface and compare
 * those records with exact lists, which also reveals reports that are repeated or missing. Waiting
 * is done with waitUntil() or qWait(), since the players need a running event loop.
 */
#include "MediaFiles.h"
#include "platform/FluidSynthPlayer.h"
#include "platform/QtMediaPlayer.h"
#include "platform/ThreadedMediaPlayer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// What every caller relies on, checked on both players with real media: the verse
// player with spoken Chinese (MP3), the music player with a MIDI piece.

namespace {

// media and seconds are pointers to members, not values: the table is filled at program start,
// while the files are first made when a test asks for them.
struct PlayerCase {
    const char *name;
    std::function<std::unique_ptr<MediaPlayer>()> make;
    QString MediaFiles::*media;
    double MediaFiles::*seconds;
    double durationTolerance;
};

// The speech is measured on the WAV file, and MP3 encoding adds some padding, hence the wider
// tolerance than for the MIDI piece.
const PlayerCase kCases[] = {
    { "Verse", [] { return std::make_unique<QtMediaPlayer>(); }, &MediaFiles::speechMp3, &MediaFiles::speechSeconds,
        0.3 },
    { "VerseOnItsOwnThread", [] { return std::make_unique<ThreadedMediaPlayer>([] { return new QtMediaPlayer(); }); },
        &MediaFiles::speechMp3, &MediaFiles::speechSeconds, 0.3 },
    { "Music", [] { return std::make_unique<FluidSynthPlayer>(); }, &MediaFiles::musicMidi, &MediaFiles::musicSeconds,
        0.05 },
};

class MediaPlayerContract : public ::testing::TestWithParam<PlayerCase> {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests do not go on without
        // their media.
        ASSERT_TRUE(files().error.isEmpty()) << files().error.toStdString();
        player = GetParam().make();
        QObject::connect(player.get(), &MediaPlayer::playStateChanged, player.get(),
            [this](MediaPlayer::PlayState state) { states.push_back(state); });
        QObject::connect(player.get(), &MediaPlayer::errorOccurred, player.get(),
            [this](const QString &message) { errors.push_back(message); });
    }

    static const MediaFiles &files() { return MediaFiles::instance(); }
    // Picks the field named by the current case out of the shared files.
    QString media() const { return files().*(GetParam().media); }
    double mediaSeconds() const { return files().*(GetParam().seconds); }

    std::unique_ptr<MediaPlayer> player;
    std::vector<MediaPlayer::PlayState> states;
    std::vector<QString> errors;
};

using States = std::vector<MediaPlayer::PlayState>;

TEST_P(MediaPlayerContract, SetUrlPlaysAtOnceInRealTimeAndReportsTheEnd)
{
    // A handler that closes the player from inside the end report, as the reading
    // hand-over to the next chapter does.
    QObject::connect(player.get(), &MediaPlayer::playStateChanged, player.get(), [this](MediaPlayer::PlayState state) {
        if (state == MediaPlayer::Stopped)
            player->close();
    });
    QElapsedTimer clock;
    clock.start();
    player->setUrl(media());
    // No event loop has run since setUrl(), so Playing must be set and reported before that call
    // returns.
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    EXPECT_EQ(states, States { MediaPlayer::Playing });

    // The duration may become known later than the position starts to move, so both are awaited.
    ASSERT_TRUE(waitUntil([&] { return player->position() > 0.3 && player->duration() > 0; }));
    EXPECT_NEAR(player->duration(), mediaSeconds(), GetParam().durationTolerance);

    ASSERT_TRUE(waitUntil([&] { return player->playState() == MediaPlayer::Stopped; }));
    // The recording handler was connected first, so it has noted Stopped before the other one
    // calls close(). A second Stopped from that close would make the list too long.
    EXPECT_EQ(states, (States { MediaPlayer::Playing, MediaPlayer::Stopped }));
    // Played, not skimmed: the end cannot come before the media's length has passed.
    EXPECT_GE(clock.elapsed() / 1000.0, mediaSeconds() * 0.8);
    EXPECT_TRUE(errors.empty());
}

TEST_P(MediaPlayerContract, PauseKeepsThePositionAndPlayResumes)
{
    player->setUrl(media());
    ASSERT_TRUE(waitUntil([&] { return player->position() > 0.3; }));

    player->pause();
    EXPECT_EQ(player->playState(), MediaPlayer::Paused);
    // Read after the pause, then compared again 400 ms later; a player still running would be far
    // outside the 0.05 s allowed.
    const double pausedAt = player->position();
    QTest::qWait(400);
    EXPECT_NEAR(player->position(), pausedAt, 0.05);

    player->play();
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    EXPECT_TRUE(waitUntil([&] { return player->position() > pausedAt + 0.2; }));
    // Going on is reported as Playing again, with no Stopped in between.
    EXPECT_EQ(states, (States { MediaPlayer::Playing, MediaPlayer::Paused, MediaPlayer::Playing }));
    EXPECT_TRUE(errors.empty());
}

TEST_P(MediaPlayerContract, CloseReportsStoppedBeforeItReturns)
{
    for (bool pausedFirst : { false, true }) {
        SCOPED_TRACE(pausedFirst ? "closed while paused" : "closed while playing");
        // The same player serves both rounds, so the record is emptied first.
        states.clear();
        player->setUrl(media());
        ASSERT_TRUE(waitUntil([&] { return player->position() > 0.1; }));
        if (pausedFirst)
            player->pause();

        player->close();
        ASSERT_FALSE(states.empty());
        // Checked without waiting: the report must have arrived by the time close() returns.
        EXPECT_EQ(states.back(), MediaPlayer::Stopped);
        EXPECT_EQ(player->playState(), MediaPlayer::Stopped);
        EXPECT_EQ(player->position(), 0.0);
        EXPECT_EQ(player->duration(), 0.0);
    }
    // Closing an idle player reports nothing more, now or later.
    const size_t reported = states.size();
    player->close();
    // Gives a report still queued the chance to show up.
    QTest::qWait(100);
    EXPECT_EQ(states.size(), reported);
    EXPECT_TRUE(errors.empty());
}

TEST_P(MediaPlayerContract, PositionSetRightAfterSetUrlIsWherePlaybackStarts)
{
    const double start = mediaSeconds() * 0.5;
    player->setUrl(media());
    // Set before the event loop has run, so a player that is still loading has to keep the
    // position for later.
    player->setPosition(start);

    std::vector<double> seen;
    // Samples the position on every poll up to the end, so a short stretch played from the
    // beginning can be caught.
    ASSERT_TRUE(waitUntil([&] {
        seen.push_back(player->position());
        return player->playState() == MediaPlayer::Stopped;
    }));
    // That sample belongs to the poll that found the player stopped, when the position may already
    // be back at 0 and would spoil the minimum.
    seen.pop_back(); // read after the end
    ASSERT_FALSE(seen.empty());
    // For the 1.5 s piece the start is 0.75: no sample may lie below 0.70, and one must lie above
    // 0.95.
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), start - 0.05);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), start + 0.2);
    EXPECT_TRUE(errors.empty());
}

TEST_P(MediaPlayerContract, PositionCanBeSetWhilePlaying)
{
    player->setUrl(media());
    // A known duration shows that the medium is loaded, unlike in the test before.
    ASSERT_TRUE(waitUntil([&] { return player->position() > 0.2 && player->duration() > 0; }));
    const double target = mediaSeconds() * 0.6;
    player->setPosition(target);
    EXPECT_TRUE(waitUntil([&] { return player->position() > target; }));
    // The jump must not keep the player from reaching its end.
    EXPECT_TRUE(waitUntil([&] { return player->playState() == MediaPlayer::Stopped; }));
}

TEST_P(MediaPlayerContract, BadFilesAreReportedAndThePlayerStaysUsable)
{
    const QString bad[] = { files().missing, files().garbage };
    for (const QString &path : bad) {
        SCOPED_TRACE(path.toStdString());
        // Errors add up over both files, so each is judged by the growth from here.
        const size_t before = errors.size();
        player->setUrl(path);
        ASSERT_TRUE(waitUntil([&] { return errors.size() > before; }));
        EXPECT_TRUE(errors.back().contains(QFileInfo(path).fileName())) << errors.back().toStdString();
        EXPECT_EQ(player->playState(), MediaPlayer::Stopped);
        // Time for a second report of the same failure to arrive.
        QTest::qWait(100);
        EXPECT_EQ(errors.size(), before + 1) << "one report per file";
    }
    // The same player, after two failures, has to play a good file.
    player->setUrl(media());
    EXPECT_TRUE(waitUntil([&] { return player->position() > 0.2; }));
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
}

TEST_P(MediaPlayerContract, RateVolumeAndMuteLeavePlaybackRunning)
{
    player->setUrl(media());
    // All three are set straight after setUrl(), and once more while playing below, as neither may
    // stop the playback.
    player->setRate(1.5);
    player->setVolume(20);
    player->setMute(true);
    ASSERT_TRUE(waitUntil([&] { return player->position() > 0.3; }));
    player->setMute(false);
    player->setRate(0.6);
    const double before = player->position();
    EXPECT_TRUE(waitUntil([&] { return player->position() > before + 0.1; }));
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    // Muting and unmuting has left the volume as it was set.
    EXPECT_EQ(player->volume(), 20);

    // Values outside 0 to 100 are brought to the nearest limit: 150 to 100, -5 to 0.
    player->setVolume(150);
    EXPECT_EQ(player->volume(), 100);
    player->setVolume(-5);
    EXPECT_EQ(player->volume(), 0);
    EXPECT_TRUE(errors.empty());
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Players, MediaPlayerContract, ::testing::ValuesIn(kCases),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
