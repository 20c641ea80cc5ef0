#include "platform/ThreadedMediaPlayer.h"
#include "MediaFiles.h"
#include "platform/QtMediaPlayer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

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
    std::shared_ptr<QSemaphore> m_release;
};

TEST(ThreadedMediaPlayer, AHungPlayerIsGivenUpAndTheNextFilePlaysOnAFreshOne)
{
    const MediaFiles &files = MediaFiles::instance();
    ASSERT_TRUE(files.error.isEmpty()) << files.error.toStdString();
    auto release = std::make_shared<QSemaphore>(0);
    auto made = std::make_shared<std::atomic<int>>(0);
    ThreadedMediaPlayer player(
        [release, made]() -> MediaPlayer * {
            if (++*made == 1)
                return new HangingPlayer(release);
            return new QtMediaPlayer();
        },
        nullptr, 300);
    std::vector<MediaPlayer::PlayState> states;
    std::vector<QString> errors;
    QObject::connect(&player, &MediaPlayer::playStateChanged, [&](MediaPlayer::PlayState s) { states.push_back(s); });
    QObject::connect(&player, &MediaPlayer::errorOccurred, [&](const QString &text) { errors.push_back(text); });

    // Every call returns while the player's thread is stuck in the open.
    player.setUrl(files.speechMp3);
    player.setPosition(0.5);
    player.setVolume(30);
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    QTest::qWait(50);
    player.pause();
    player.play();

    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    EXPECT_TRUE(errors.front().contains(QStringLiteral("stopped responding"))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QFileInfo(files.speechMp3).fileName())) << errors.front().toStdString();
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player.position(), 0.0);

    // The next file opens on a fresh player, with the volume already chosen.
    states.clear();
    player.setUrl(files.speechMp3);
    EXPECT_TRUE(waitUntil([&] { return player.position() > 0.2; }));
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_EQ(player.volume(), 30);
    EXPECT_EQ(made->load(), 2);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(states, std::vector<MediaPlayer::PlayState> { MediaPlayer::Playing });

    release->release(); // let the forsaken thread end
}

} // namespace
