/*
 * Runs ThreadedMediaPlayer over a factory whose first players block in setUrl, and checks that it
 * recovers. Hanging supplies the factory, counts the players made and holds the semaphore that
 * blocks them; Recorder keeps the states and errors signalled. With one hanging player the file
 * must play on the second, and with two an error must be reported and the next open must work.
 * Both tests build Hanging before the player, so the blocked threads are released only after the
 * player is destroyed.
 */
#include "platform/ThreadedMediaPlayer.h"
#include "MediaFiles.h"
#include "platform/QtMediaPlayer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The contract itself is checked on this player with the others (MediaPlayerContract).
// Here: what only a player on its own thread can do, a backend that hangs.

namespace {

// Opens a file the way the media backend sometimes does: never coming back.
class HangingPlayer : public MediaPlayer {
public:
    explicit HangingPlayer(std::shared_ptr<QSemaphore> release)
        : m_release(std::move(release))
    {
    }
    void setUrl(const QString &) override
    {
        // Blocks until a permit arrives, then hands it back, so the single release in ~Hanging
        // wakes all the hung players one after another.
        m_release->acquire();
        m_release->release();
    }
    void close() override { }
    void play() override { }
    void pause() override { }
    void stop() override { }
    double position() const override { return 0.0; }
    void setPosition(double) override { }
    double duration() const override { return 0.0; }
    PlayState playState() const override { return Stopped; }
    void setRate(double) override { }
    int volume() const override { return 50; }
    void setVolume(int) override { }
    void setMute(bool) override { }
    bool isMuted() const override { return false; }

private:
    // Shared, because a forsaken thread can still be using the semaphore when Hanging is gone.
    std::shared_ptr<QSemaphore> m_release;
};

struct Hanging {
    std::shared_ptr<QSemaphore> release = std::make_shared<QSemaphore>(0);
    std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);

    // The first `hangs` players hang in their first open; the rest are real ones.
    ThreadedMediaPlayer::Factory factory(int hangs) const
    {
        // Captures copies of the shared pointers, not the Hanging itself. The counter is atomic so
        // that the factory may run on another thread than the test's reads. With hangs at 1, the
        // first call counts 1 and hangs, the second counts 2 and gets a real player.
        return [release = release, made = made, hangs]() -> MediaPlayer * {
            if (++*made <= hangs)
                return new HangingPlayer(release);
            return new QtMediaPlayer();
        };
    }
    ~Hanging() { release->release(); } // let the forsaken threads end
};

struct Recorder {
    std::vector<MediaPlayer::PlayState> states;
    std::vector<QString> errors;
    explicit Recorder(MediaPlayer &player)
    {
        QObject::connect(
            &player, &MediaPlayer::playStateChanged, [this](MediaPlayer::PlayState s) { states.push_back(s); });
        QObject::connect(&player, &MediaPlayer::errorOccurred, [this](const QString &text) { errors.push_back(text); });
    }
};

using States = std::vector<MediaPlayer::PlayState>;

TEST(ThreadedMediaPlayer, AFileWhosePlayerHangsOpensAgainOnAFreshOneWhereItWasMeantToStart)
{
    const MediaFiles &files = MediaFiles::instance();
    ASSERT_TRUE(files.error.isEmpty()) << files.error.toStdString();
    Hanging hanging;
    ThreadedMediaPlayer player(hanging.factory(1), nullptr, 300);
    Recorder seen(player);

    // Every call returns while the player's thread is stuck in the open.
    player.setUrl(files.speechMp3);
    // Position and volume are set while no working backend exists, so they must be remembered and
    // handed to the fresh player.
    player.setPosition(0.5);
    player.setVolume(30);
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    QTest::qWait(50);
    // This pair accounts for the Paused and the second Playing expected at the end; the change of
    // players itself must signal no state.
    player.pause();
    player.play();

    // Starts above any position reached here, so the first poll replaces it. A position of 0 shown
    // at any poll, even briefly during the change of players, would fail the 0.45 check.
    double lowest = 10.0;
    ASSERT_TRUE(waitUntil([&] {
        lowest = std::min(lowest, player.position());
        return player.position() > 0.7;
    }));
    EXPECT_GE(lowest, 0.45) << "the fresh player starts where the file was meant to start";
    EXPECT_EQ(hanging.made->load(), 2);
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_EQ(player.volume(), 30);
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.states, (States { MediaPlayer::Playing, MediaPlayer::Paused, MediaPlayer::Playing }));
}

TEST(ThreadedMediaPlayer, AFileThatHangsTwiceIsReportedAndTheNextPlays)
{
    const MediaFiles &files = MediaFiles::instance();
    ASSERT_TRUE(files.error.isEmpty()) << files.error.toStdString();
    Hanging hanging;
    // Both the first open and the retry hang; the third player made is a real one.
    ThreadedMediaPlayer player(hanging.factory(2), nullptr, 300);
    Recorder seen(player);

    player.setUrl(files.speechMp3);
    ASSERT_TRUE(waitUntil([&] { return !seen.errors.empty(); }));
    EXPECT_TRUE(seen.errors.front().contains(QStringLiteral("stopped responding")))
        << seen.errors.front().toStdString();
    EXPECT_TRUE(seen.errors.front().contains(QFileInfo(files.speechMp3).fileName()));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player.position(), 0.0);
    EXPECT_EQ(hanging.made->load(), 2);

    // Only the states are cleared. The errors stay, so a size of 1 below means that the second
    // open added none.
    seen.states.clear();
    player.setUrl(files.speechMp3);
    EXPECT_TRUE(waitUntil([&] { return player.position() > 0.2; }));
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.states, States { MediaPlayer::Playing });
}

} // namespace
