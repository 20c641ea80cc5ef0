#include "ReadingFixture.h"
#include "support/WaitFor.h"

#include "display/LabelModel.h"
#include "platform/ManualClock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

// The highlight lights each verse as its start passes, one verse per 80 ms tick at most,
// never reaches the sentinel after the last verse, and goes out when the passage ends.
TEST(VerseReader, TrackingWalksTheVersesAndStopsAtThePassageEnd)
{
    ReadingFixture f;
    f.choosePsalm(23, 1, 3);
    VerseReader &reader = f.reader();
    std::vector<int> steps; // lrcNext at every repaint where it changed
    QObject::connect(&f.controller().labels(), &LabelModel::changed, [&] {
        if (steps.empty() || steps.back() != f.follower().lrcNext())
            steps.push_back(f.follower().lrcNext());
    });

    f.controller().playCurrent();
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 1; }));
    EXPECT_EQ(f.follower().lrcLast(), 0);
    EXPECT_GT(f.highlightedLines(), 0);
    // Jump to the end of verse 3: the highlight catches up one verse per tick.
    const double verse3 = f.controller().passage().verseSoundStart[0][2];
    reader.player()->setPosition(verse3 + 0.2);
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() == 3; }));
    EXPECT_EQ(f.follower().lrcLast(), 2);

    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
    EXPECT_TRUE(reader.reachedPassageEnd());
    EXPECT_EQ(f.follower().lrcLast(), 0);
    EXPECT_EQ(f.follower().lrcNext(), 0);
    EXPECT_EQ(f.highlightedLines(), 0);
    EXPECT_FALSE(reader.t1Running());

    // Each tick repaints at most once, so the highlight never skips a verse.
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i] == 0)
            continue; // the Playing / Stopped resets
        EXPECT_EQ(steps[i], steps[i - 1] + 1);
    }
    EXPECT_LE(*std::max_element(steps.begin(), steps.end()), 3); // never the sentinel
}

// AutoPlay starts the passage two seconds after it is chosen; choosing the last verse
// while it plays only moves the end of the passage.
TEST(VerseReader, AutoStartAndALaterLastVerseExtendsThePlayingPassage)
{
    ReadingFixture f;
    f.autoPlay().setValue(1);
    VerseReader &reader = f.reader();
    f.groups().select(0, { 2, 1, 22, 0 }); // Psalm 23:1 commits at once
    EXPECT_TRUE(reader.t2Running());
    EXPECT_TRUE(reader.t1Running());
    EXPECT_EQ(f.playersCreated(), 0);

    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    const Passage &p = f.controller().passage();
    EXPECT_DOUBLE_EQ(reader.playEndTime(), p.groupSoundEnd[0]);
    const double verse1End = p.groupSoundEnd[0];
    QSignalSpy states(reader.player(), &MediaPlayer::playStateChanged);

    f.groups().choose(0, VerseGroups::LastVerse, 3); // 23:1-4
    EXPECT_FALSE(reader.t2Running());
    EXPECT_GT(reader.playEndTime(), verse1End);
    EXPECT_DOUBLE_EQ(reader.playEndTime(), p.groupSoundEnd[0]);
    EXPECT_EQ(reader.playState(), MediaPlayer::Playing);
    QTest::qWait(300);
    EXPECT_TRUE(states.isEmpty()) << "the recording was restarted";
    reader.stopCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
}

TEST(VerseReader, ResumeAfterPauseWalksTheVersesAgain)
{
    ReadingFixture f;
    f.choosePsalm(23, 1, 6);
    VerseReader &reader = f.reader();
    // The player may already say Playing before its change has reached the reader, which
    // starts its walk anew when it does; seek only once the reader has seen it.
    bool playingSeen = false;
    QObject::connect(&reader, &VerseReader::stopEnabled, [&](bool enabled) { playingSeen = playingSeen || enabled; });
    f.controller().playCurrent();
    const double verse3 = f.controller().passage().verseSoundStart[0][2];
    ASSERT_TRUE(waitFor([&] { return playingSeen && reader.playState() == MediaPlayer::Playing; }));
    reader.player()->setPosition(verse3 + 0.1);
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() == 3; }));

    reader.pauseCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Paused; }));
    QTest::qWait(200);
    EXPECT_EQ(f.follower().lrcNext(), 3);

    std::vector<int> seen;
    QObject::connect(&f.controller().labels(), &LabelModel::changed, [&] { seen.push_back(f.follower().lrcNext()); });
    f.controller().playCurrent(); // resumes
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 3; }));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 1); // started again from the first verse
    reader.stopCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
}

TEST(VerseReader, StopClearsTheHighlightButARecordingEndingByItselfLeavesIt)
{
    {
        ReadingFixture f;
        f.choosePsalm(117, 1, 2);
        VerseReader &reader = f.reader();
        f.controller().playCurrent();
        ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 1; }));
        reader.stopCommand();
        ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
        EXPECT_TRUE(reader.stoppedByUser());
        EXPECT_EQ(f.highlightedLines(), 0);
    }
    {
        ReadingFixture f;
        f.choosePsalm(117, 1, 2);
        VerseReader &reader = f.reader();
        f.controller().playCurrent();
        ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
        reader.setPlayEndTime(1e9); // the recording ends before the passage does
        reader.player()->setPosition(f.controller().passage().verseSoundStart[0][1] + 0.1);
        ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
        EXPECT_FALSE(reader.reachedPassageEnd());
        EXPECT_FALSE(reader.stoppedByUser());
        EXPECT_GT(f.highlightedLines(), 0);
    }
}

// A taller block than the text area scrolls continuously with the audio position.
TEST(VerseReader, ReadingScrollFollowsThePosition)
{
    ReadingFixture f;
    f.fonts().Cbwfsize.setIndexQuietly(16); // 36 points: Psalm 23 does not fit
    f.follower().setOptions(f.follower().manualLrc(), false, 10);
    f.choosePsalm(23, 1, 6);
    VerseReader &reader = f.reader();
    f.controller().playCurrent();
    const LayoutState &layout = f.controller().layoutState();
    EXPECT_TRUE(layout.readScrollNeeded);
    EXPECT_TRUE(f.follower().continuousScrollRunning());
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 2; }));
    // The offset follows the position at every scroll tick (within 0.3 s of reading).
    const double start = f.controller().passage().groupSoundStart[0];
    const double perSecond = double(layout.readScrollSpan) / layout.readScrollDuration;
    const auto expected = [&] { return (reader.position() - start) * perSecond; };
    EXPECT_TRUE(waitFor([&] {
        return layout.scrollOffset > 0 && std::abs(layout.scrollOffset - expected()) < perSecond * 0.3;
    })) << layout.scrollOffset
        << " " << expected();
    EXPECT_NEAR(f.controller().labels().titles()[0].top, layout.titleTop0[0] - layout.scrollOffset, 8);
    reader.stopCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
}

// A broken recording must not take the projected passage down, nor the other
// recordings: it is refused with its file named, the passage stays on the display, and
// the next recording plays.
TEST(VerseReader, ABrokenRecordingIsRefusedAndTheOthersStillPlay)
{
    ReadingFixture f;
    QFile broken(f.recording(QStringLiteral("019117.mp3")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(QByteArray(20000, '\x55'));
    broken.close();
    f.choosePsalm(117, 1, 2);
    VerseReader &reader = f.reader();
    QSignalSpy refused(&reader, &VerseReader::recordingFailed);
    QSignalSpy failed(&reader, &VerseReader::playerFailed);
    f.controller().playCurrent();
    ASSERT_TRUE(waitFor([&] { return !refused.isEmpty(); }));
    EXPECT_TRUE(refused[0][0].toString().endsWith(QStringLiteral("019117.mp3")));
    EXPECT_FALSE(refused[0][1].toString().isEmpty());
    EXPECT_TRUE(reader.audioAvailable());
    EXPECT_FALSE(reader.t1Running());
    EXPECT_EQ(f.controller().passage().titleCount, 1);
    EXPECT_TRUE(f.controller().labels().titles()[0].visible);

    f.choosePsalm(23, 1, 3);
    f.controller().playCurrent();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 1; }));
    EXPECT_TRUE(failed.isEmpty());
    reader.stopCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
}

// The silent edition never opens a recording, whatever the database says.
TEST(VerseReader, SilentEditionOpensNoFile)
{
    ReadingFixture f(true);
    f.autoPlay().setValue(1);
    f.choosePsalm(117, 1, 2);
    VerseReader &reader = f.reader();
    EXPECT_FALSE(f.controller().passage().groupHasAudio[0]);
    EXPECT_FALSE(reader.t2Running());
    f.controller().playCurrent();
    reader.playTitle(0);
    QTest::qWait(100);
    EXPECT_EQ(f.playersCreated(), 0);
    EXPECT_FALSE(reader.t1Running());
}

// With the hand highlight allowed and nothing playing, pressing a verse line lights
// that verse; after a re-layout of the same passage it comes back at its place.
TEST(VerseReader, HandHighlightFollowsThePressedLineAndSurvivesARelayout)
{
    ReadingFixture f;
    f.follower().setOptions(true, f.follower().scrollByLrc(), 10);
    f.choosePsalm(23, 1, 6);
    const LayoutState &layout = f.controller().layoutState();
    const int line = layout.verseFirstLine[0][2]; // first line of verse 3
    f.controller().labelPressed(LabelKind::Line, line, 10);
    f.controller().labelReleased();
    EXPECT_EQ(f.follower().lrcLast(), 3);
    EXPECT_TRUE(f.controller().labels().number(3).bold);
    const int lit = f.highlightedLines();
    EXPECT_GT(lit, 0);

    const double top = f.controller().labels().number(3).top;
    f.fonts().Cbwfsize.setIndexQuietly(8); // another size: everything moves
    f.controller().PTsw();
    // The restore runs from a 1 ms timer.
    EXPECT_TRUE(waitFor([&] {
        const auto &number = f.controller().labels().number(3);
        return number.bold && std::abs(number.top - top) <= 1.0 && f.highlightedLines() > 0;
    }));
    EXPECT_EQ(f.follower().lrcLast(), 3);
    EXPECT_NEAR(f.controller().labels().number(3).top, top, 1.0);
}

// Lines of verse k of group 0 with text.
static int layoutLines(ReadingFixture &f, int k)
{
    const LayoutState &layout = f.controller().layoutState();
    int count = 0;
    for (int i = layout.verseFirstLine[0][k]; i <= layout.verseLastLine[0][k]; ++i)
        count += !f.controller().labels().line(i).caption.isEmpty();
    return count;
}

// Lines of verse k of group 0 that are painted in the reading highlight, and all lines
// that are.
static std::pair<int, int> litLines(ReadingFixture &f, int k)
{
    const LayoutState &layout = f.controller().layoutState();
    const QColor lrc = f.controller().highlightStyle().lrcColor;
    LabelModel &labels = f.controller().labels();
    int ofVerse = 0;
    for (int i = layout.verseFirstLine[0][k]; i <= layout.verseLastLine[0][k]; ++i)
        ofVerse += labels.line(i).color == lrc && !labels.line(i).caption.isEmpty();
    return { ofVerse, f.highlightedLines() };
}

// A later last verse chosen while the passage is read, or any rebuild of the display
// that leaves playback running, keeps exactly the verse being read lit.
TEST(VerseReader, RebuildingTheDisplayWhileReadingKeepsTheVerseBeingRead)
{
    ReadingFixture f;
    f.autoPlay().setValue(1);
    VerseReader &reader = f.reader();
    f.choosePsalm(23, 1, 3);
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    reader.player()->setPosition(f.controller().passage().verseSoundStart[0][2] + 0.1);
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() == 3; }));
    const int verse3Lines = layoutLines(f, 2);
    ASSERT_EQ(litLines(f, 2), std::make_pair(verse3Lines, verse3Lines));

    f.groups().choose(0, VerseGroups::LastVerse, 4); // 23:1-5 while verse 3 is read
    EXPECT_EQ(reader.playState(), MediaPlayer::Playing);
    EXPECT_EQ(f.follower().lrcLast(), 2);
    EXPECT_EQ(litLines(f, 2), std::make_pair(layoutLines(f, 2), layoutLines(f, 2)));

    f.controller().ShowPassage(); // e.g. another group's show box
    EXPECT_EQ(litLines(f, 2), std::make_pair(layoutLines(f, 2), layoutLines(f, 2)));
    reader.stopCommand();
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
}

// The two-second start plays the group that armed it, even when the operator has moved
// to another group meanwhile; a change of the armed group's passage cancels it.
TEST(VerseReader, DelayedStartPlaysTheGroupThatArmedIt)
{
    ManualClock clock;
    ReadingFixture f(false, clock);
    f.autoPlay().setValue(1);
    VerseReader &reader = f.reader();
    f.groups().select(0, { 2, 1, 22, 0 }); // Psalm 23:1 arms the start
    ASSERT_TRUE(reader.t2Running());
    f.groups().selectorFocused(1); // a click on group 1's selector
    ASSERT_EQ(f.groups().curGroup(), 1);
    clock.advance(2000);
    EXPECT_TRUE(reader.audioAvailable()) << "opened the current group's (empty) recording";
    EXPECT_EQ(reader.playGroup(), 0);
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Playing; }));
    reader.stopCommand();
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));

    // Armed for Psalm 23, then the group moves to Psalm 1, which has no recording.
    f.groups().selectorFocused(0);
    f.groups().select(0, { 2, 1, 22, 0 });
    ASSERT_TRUE(reader.t2Running());
    f.groups().select(0, { 2, 1, 0, 0 });
    clock.advance(2500);
    EXPECT_TRUE(reader.audioAvailable());
    QTest::qWait(200);
    EXPECT_NE(reader.playState(), MediaPlayer::Playing);
}

// Closing a failed player reports no Stopped change; the verse it was reading must not
// stay lit.
TEST(VerseReader, APlayerErrorPutsTheHighlightOut)
{
    ReadingFixture f;
    VerseReader &reader = f.reader();
    f.choosePsalm(23, 1, 3);
    f.controller().playCurrent();
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 1 && f.highlightedLines() > 0; }));
    emit reader.player()->errorOccurred(QStringLiteral("the decoder went away"));
    EXPECT_EQ(f.highlightedLines(), 0);
    EXPECT_EQ(f.follower().lrcNext(), 0);
    EXPECT_EQ(f.follower().lrcLast(), 0);
    EXPECT_TRUE(reader.audioAvailable());
    EXPECT_FALSE(reader.t1Running());
}

// When the playing group moves to a chapter without a recording, the old recording
// stops: no verse of the new chapter is lit from timings that are not its own.
TEST(VerseReader, AnotherChapterInThePlayingGroupStopsItsRecording)
{
    ReadingFixture f;
    f.autoPlay().setValue(1);
    VerseReader &reader = f.reader();
    f.choosePsalm(23, 1, 6);
    ASSERT_TRUE(waitFor([&] { return f.follower().lrcNext() >= 1; }));
    f.choosePsalm(24, 1, 10);
    EXPECT_FALSE(f.controller().passage().groupHasAudio[0]);
    ASSERT_TRUE(waitFor([&] { return reader.playState() == MediaPlayer::Stopped; }));
    QTest::qWait(300);
    EXPECT_EQ(f.highlightedLines(), 0);
    EXPECT_EQ(f.follower().lrcNext(), 0);
    EXPECT_FALSE(reader.t1Running());
}
