/*
 * Checks that the player answers a missing sound font and a damaged MIDI file with an error naming
 * the file, and is then stopped.
 */
#include "platform/FluidSynthPlayer.h"
#include "MediaFiles.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FluidSynthPlayer, MissingSoundFontIsReportedInsteadOfPlaying)
{
    FluidSynthPlayer player(QStringLiteral("/nonexistent/sounds/none.sf2"));
    QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
    player.setUrl(MediaFiles::instance().musicMidi);
    // The error has to come after setUrl() has returned, because wait() counts only signals that
    // arrive while it is waiting.
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_TRUE(errors.front().front().toString().contains(QStringLiteral("none.sf2")));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player.position(), 0.0);
}

TEST(FluidSynthPlayer, MidiCutShortIsReported)
{
    FluidSynthPlayer player;
    QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
    player.setUrl(MediaFiles::instance().truncatedMidi);
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_TRUE(errors.front().front().toString().contains(QStringLiteral("truncated.mid")));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
}

} // namespace
