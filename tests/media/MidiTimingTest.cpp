/*
 * Checks that MidiTiming turns MIDI bytes into matching tick and second positions across a tempo
 * change, and gives no timing for malformed bytes. The first test reads the music file of
 * MediaFiles. The second mixes damaged files with byte strings framed by midiWithTrack.
 */
#include "platform/MidiTiming.h"
#include "MediaFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A format-0 header at 480 ticks a quarter followed by one track holding `events`.
QByteArray midiWithTrack(const QByteArray &events, char divisionHigh = 0x01, char divisionLow = char(0xe0))
{
    // Only the lowest byte of the big-endian length is filled, so the events must stay under 256
    // bytes.
    const char length[] = { 0, 0, 0, char(events.size()) };
    // The explicit 12 keeps the zero bytes, at which a plain C string would end right after MThd.
    // The default division 0x01e0 is 480.
    return QByteArray("MThd\0\0\0\x06\0\0\0\x01", 12) + divisionHigh + divisionLow + "MTrk" + QByteArray(length, 4)
        + events;
}

TEST(MidiTiming, FollowsTheTempoChangeOfTheWrittenPiece)
{
    const MediaFiles &files = MediaFiles::instance();
    const std::optional<MidiTiming> timing = MidiTiming::read(readAll(files.musicMidi));
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->endTick(), 1200);
    EXPECT_NEAR(timing->duration(), files.musicSeconds, 1e-9);
    // Ticks 0 to 960 are two quarters of 0.5 s, the last 240 ticks half a quarter of 1 s: 1.0 +
    // 0.5 = 1.5.
    EXPECT_NEAR(timing->duration(), 1.5, 1e-9);

    // 480 ticks a quarter: half a second a quarter, then a whole second from tick 960.
    const struct {
        long tick;
        double seconds;
    } points[] = { { 0, 0.0 }, { 480, 0.5 }, { 720, 0.75 }, { 960, 1.0 }, { 1080, 1.25 }, { 1200, 1.5 } };
    for (const auto &point : points) {
        SCOPED_TRACE(point.tick);
        EXPECT_NEAR(timing->tickToSeconds(point.tick), point.seconds, 1e-9);
        EXPECT_EQ(timing->secondsToTick(point.seconds), point.tick);
    }
}

TEST(MidiTiming, RefusesWhatIsNoWholeMidiFile)
{
    const MediaFiles &files = MediaFiles::instance();
    const QByteArray endOfTrack("\0\xff\x2f\0", 4);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "truncated file", readAll(files.truncatedMidi) },
        { "garbage file", readAll(files.garbage) },
        { "empty", QByteArray() },
        { "header without a track", midiWithTrack(endOfTrack).left(14) },
        { "division of zero", midiWithTrack(endOfTrack, 0, 0) },
        { "data byte before any status", midiWithTrack(QByteArray("\0\x40\x40", 3) + endOfTrack) },
        { "meta event longer than the file", midiWithTrack(QByteArray("\0\xff\x01\x7f", 4)) },
        { "delta time that never ends", midiWithTrack(QByteArray("\x81\x81\x81\x81\x81", 5)) },
    };
    // readAll returns an empty array for a file it cannot open, and that would count as refused
    // without the damaged content ever being read.
    ASSERT_FALSE(cases[0].bytes.isEmpty());
    ASSERT_FALSE(cases[1].bytes.isEmpty());
    ASSERT_TRUE(MidiTiming::read(midiWithTrack(endOfTrack))); // the frame itself is sound
    for (const auto &c : cases)
        EXPECT_FALSE(MidiTiming::read(c.bytes)) << c.name;
}

} // namespace
