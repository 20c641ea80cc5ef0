/*
 * Checks the recordings that the voice generator makes for two psalms against the times it reports
 * for them. The chapters are generated once and shared; each MP3 is decoded again, and the audible
 * start of every spoken verse is compared with its timing. A second test checks that chapter lists
 * which cannot be met are refused with an error.
 */
#include "VoicedChapters.h"

#include "SpeechText.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Time of the first sample louder than the synthesiser's quiet, from a given time on.
double onsetAfter(const DecodedAudio &audio, double from)
{
    // Scans from the given second to the end of the audio and turns the sample index back into
    // seconds.
    for (size_t i = size_t(from * audio.sampleRate); i < audio.samples.size(); ++i) {
        if (std::abs(int(audio.samples[i])) > 400)
            return double(i) / audio.sampleRate;
    }
    // No sound at all gives -1, far from any verse's start, so the caller's comparison fails.
    return -1;
}

} // namespace

TEST(VoiceGenerator, RecordsEveryChapterWithMonotonicTiming)
{
    const VoicedChapters &voiced = voicedChapters();
    ASSERT_TRUE(voiced.error.isEmpty()) << qPrintable(voiced.error);

    // The timings of all chapters lie in one flat list, in chapter order; `next` is where the
    // current chapter begins in it.
    size_t next = 0;
    for (const ChapterRef &chapter : voiced.chapters) {
        SCOPED_TRACE(qPrintable(chapter.label()));
        const auto &verses = voiced.source.chapter(chapter);
        // Guards the indexing below against a list that is too short.
        ASSERT_LE(next + verses.size(), voiced.timings.size());
        const QString mp3 = QDir(voiced.folder).filePath(chapter.soundName());
        ASSERT_TRUE(QFileInfo::exists(mp3));
        // A leftover partial file would mean that the recording was not finished properly.
        EXPECT_FALSE(QFileInfo::exists(mp3 + QStringLiteral(".partial")));

        const DecodedAudio audio = decodeMp3(mp3);
        ASSERT_TRUE(audio.error.isEmpty()) << qPrintable(audio.error);
        const double duration = double(audio.samples.size()) / audio.sampleRate;

        // End of the verse before, which the next verse's preEnd must repeat and its start may not
        // precede.
        double previousEnd = 0;
        for (size_t k = 0; k < verses.size(); ++k) {
            const VerseTiming &timing = voiced.timings[next + k];
            SCOPED_TRACE(verses[k].verse);
            EXPECT_EQ(timing.serial, verses[k].serial);
            EXPECT_EQ(timing.soundName, chapter.soundName());
            EXPECT_GE(timing.start, previousEnd);
            EXPECT_LE(timing.start, timing.end);
            if (k == 0) {
                EXPECT_DOUBLE_EQ(timing.preEnd, 0.01);
                EXPECT_GT(timing.start, 0.3); // the lead-in
            } else {
                EXPECT_DOUBLE_EQ(timing.preEnd, previousEnd);
            }
            if (speechText(verses[k].text).isEmpty()) {
                EXPECT_DOUBLE_EQ(timing.start, previousEnd); // merged verse: zero-length slot
                EXPECT_DOUBLE_EQ(timing.end, previousEnd);
            } else {
                // The onset is searched from 0.1 s after the previous end, so that the last sounds
                // of the verse before are not taken for this one. With the delay of 0.026 and a
                // tolerance of 0.03, it may lie from 0.004 s before the stated start to 0.056 s
                // after it.
                EXPECT_GT(timing.end - timing.start, 0.5);
                if (k > 0) {
                    EXPECT_GT(timing.start - previousEnd, 0.3); // the pause between verses
                }
                // The decoder keeps lame's 576-sample encoder delay (26 ms at 22.05 kHz).
                EXPECT_NEAR(onsetAfter(audio, previousEnd + 0.1), timing.start + 0.026, 0.03);
            }
            previousEnd = timing.end;
        }
        // The recording ends with the last verse, give or take the encoder's delay and padding.
        EXPECT_GE(duration, previousEnd);
        EXPECT_LT(duration - previousEnd, 0.1);
        next += verses.size();
    }
    // No timing may be left over that belongs to none of the chapters.
    EXPECT_EQ(next, voiced.timings.size());
}

TEST(VoiceGenerator, RefusesUnknownChapters)
{
    const VoicedChapters &voiced = voicedChapters();
    ASSERT_TRUE(voiced.error.isEmpty()) << qPrintable(voiced.error);
    // Psalm 151 and book 67 are just out of range; the rest are malformed, and an empty list
    // counts as an error too.
    for (const char *list : { "19:151", "67:1", "19", "a:b", "19:1:2", "" }) {
        SCOPED_TRACE(list);
        QString error;
        EXPECT_TRUE(voiced.source.parseChapterList(QString::fromLatin1(list), &error).empty());
        EXPECT_FALSE(error.isEmpty());
    }
}
