/*
 * Plays short pieces through BackgroundMusic and a real FluidSynth player, and checks which piece
 * is chosen, how loud it is and what happens when a piece cannot play. The Music fixture fills an
 * audio folder, stores the on/off setting and passes callbacks that read its own fields. A test
 * therefore changes the verse volume, mute or clock by assigning a field, then calls restore() or
 * applyVolume() to have it used. Each play state the player reports is collected in states, from
 * which starts() counts.
 */
#include "audio/BackgroundMusic.h"
#include "MediaFiles.h"
#include "app/AppServices.h"
#include "data/Settings.h"
#include "platform/FluidSynthPlayer.h"
#include "support/TempProgramFolder.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

// The background music on the real MIDI player: pieces made by the test, rendered by
// FluidSynth with the General MIDI sound font.

namespace {

// The callbacks given to the music capture this object's address, so it has to stay where it was
// built.
struct Music {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    QString audio = folder.filePath(QStringLiteral("Audio"));
    int verseVolume = 50;
    bool muted = false;
    int seconds = 0;
    // Read when a player is made, not when the fixture is built, so a test can still change it
    // before restore().
    QString soundFont = QString::fromLatin1(FluidSynthPlayer::kDefaultSoundFont);
    std::vector<MediaPlayer::PlayState> states; // outlives the player, which reports into it
    std::unique_ptr<BackgroundMusic> music;

    explicit Music(const QStringList &pieces, bool on = true)
    {
        QDir().mkpath(audio);
        // Each piece is a copy of the same MIDI file under another name, so musicIndex() is what
        // tells them apart.
        for (const QString &name : pieces)
            QFile::copy(MediaFiles::instance().musicMidi, QDir(audio).filePath(name));
        // Stored before the music is built, so that restore() finds it.
        services.settings().set(Settings::bkmusic, on);
        BackgroundMusic::Context context { services.settings(), audio, [this] { return verseVolume; },
            [this] { return muted; }, [this] { return seconds; } };
        music = std::make_unique<BackgroundMusic>(std::move(context), [this](QString *) {
            auto player = std::make_unique<FluidSynthPlayer>(soundFont);
            // The player is also the context object, so the connection ends with it.
            QObject::connect(player.get(), &MediaPlayer::playStateChanged, player.get(),
                [this](MediaPlayer::PlayState state) { states.push_back(state); });
            return player;
        });
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(audio).filePath(name));
        // A failed assertion here leaves write() but not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Counts reports of Playing, so going on after a pause would count as well.
    int starts() const { return int(std::count(states.begin(), states.end(), MediaPlayer::Playing)); }
    // False as well while there is no player yet.
    bool playing() const { return music->player() && music->player()->playState() == MediaPlayer::Playing; }
};

} // namespace

TEST(BackgroundMusic, OneFileRepeats)
{
    Music m({ QStringLiteral("only.mid") });
    // With one file any second of the clock gives index 0: 37 mod 1.
    m.seconds = 37;
    m.music->restore();
    EXPECT_EQ(m.music->musicIndex(), 0);
    // Three starts mean the piece has come round twice.
    ASSERT_TRUE(waitFor([&] { return m.starts() >= 3; })) << "the piece did not start again";
    EXPECT_EQ(m.music->musicIndex(), 0);
}

TEST(BackgroundMusic, FirstPieceByTheClockThenOneAfterAnother)
{
    Music m({ QStringLiteral("a.mid"), QStringLiteral("b.mid"), QStringLiteral("c.mid") });
    m.seconds = 44; // 44 mod 3
    m.music->restore();
    EXPECT_EQ(m.music->musicIndex(), 2);
    // After index 2, the last piece, the count goes back to 0. Requiring playing() too means that
    // a changed index without sound is not enough.
    ASSERT_TRUE(waitFor([&] { return m.music->musicIndex() == 0 && m.playing(); }));
    ASSERT_TRUE(waitFor([&] { return m.music->musicIndex() == 1 && m.playing(); }));
}

TEST(BackgroundMusic, OnWhilePlayingGoesOnOffKeepsThePlaceOnTakesTheNext)
{
    Music m({ QStringLiteral("a.mid"), QStringLiteral("b.mid"), QStringLiteral("c.mid") });
    m.music->restore();
    ASSERT_TRUE(m.playing());
    // Lets the position move off zero, so that a restart would show as a smaller position below.
    QTest::qWait(300);
    const double position = m.music->player()->position();
    m.music->setOn(true);
    EXPECT_TRUE(m.playing());
    EXPECT_EQ(m.starts(), 1);
    EXPECT_GE(m.music->player()->position(), position);
    EXPECT_EQ(m.music->musicIndex(), 0);

    m.music->setOn(false);
    EXPECT_FALSE(m.playing());
    EXPECT_EQ(m.music->musicIndex(), 0);
    EXPECT_FALSE(m.services.settings().flag(Settings::bkmusic));
    QTest::qWait(2000); // longer than the piece: nothing follows while off
    EXPECT_EQ(m.starts(), 1);

    // Switching on again does not resume a.mid at index 0 but starts the next piece, index 1.
    m.music->setOn(true);
    EXPECT_TRUE(m.playing());
    EXPECT_EQ(m.music->musicIndex(), 1);
    EXPECT_TRUE(m.services.settings().flag(Settings::bkmusic));
}

TEST(BackgroundMusic, VolumeIsAShareOfTheVerseVolumeAndMuteSilencesIt)
{
    Music m({ QStringLiteral("a.mid") });
    m.music->restore();
    struct Case {
        int verse;
        int percent;
        int expected;
    };
    // The product is rounded to the nearest whole: 33 × 50% is 16.5 and gives 17, 7 × 70% is 4.9
    // and gives 5.
    for (const Case &c :
        { Case { 80, 50, 40 }, Case { 50, 80, 40 }, Case { 33, 50, 17 }, Case { 100, 0, 0 }, Case { 7, 70, 5 } }) {
        m.verseVolume = c.verse;
        m.music->setMusicVolume(c.percent);
        EXPECT_EQ(m.music->player()->volume(), c.expected) << c.verse << " × " << c.percent << "%";
        // The setting holds the percentage, not the volume worked out from it.
        EXPECT_EQ(m.services.settings().integer(Settings::musicn), c.percent);
    }
    // The share is still the 70% of the last case, so 60 gives 42.
    m.verseVolume = 60;
    m.music->applyVolume(); // the verse slider moved
    EXPECT_EQ(m.music->player()->volume(), 42);
    // Mute is a separate flag on the player; once it is lifted, the volume is 42 as before.
    m.muted = true;
    m.music->applyVolume();
    EXPECT_TRUE(m.music->player()->isMuted());
    m.muted = false;
    m.music->applyVolume();
    EXPECT_FALSE(m.music->player()->isMuted());
    EXPECT_EQ(m.music->player()->volume(), 42);
}

TEST(BackgroundMusic, ListsTheFirst99PiecesByName)
{
    QTemporaryDir dir;
    // Created from 120 down to 1, so the order of creation is the reverse of the expected one. The
    // three-digit padding makes order by name equal order by number.
    for (int i = 120; i >= 1; --i)
        QFile(dir.filePath(QStringLiteral("piece %1.mid").arg(i, 3, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);
    // This text file and the folder below both sort before "piece 001.mid", so accepting either
    // would change the front of the list.
    QFile(dir.filePath(QStringLiteral("000 notes.txt"))).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("folder.mid"));
    const QStringList names = BackgroundMusic::listMusicFiles(dir.path());
    ASSERT_EQ(names.size(), 99);
    EXPECT_EQ(names.front(), QStringLiteral("piece 001.mid"));
    EXPECT_EQ(names.back(), QStringLiteral("piece 099.mid"));
    EXPECT_TRUE(BackgroundMusic::listMusicFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Bad pieces are passed over without a word and without holding the program up.
TEST(BackgroundMusic, BadPiecesAreSkipped)
{
    // Starts switched off, so the bad files can be put in place before anything plays.
    Music m({ QStringLiteral("e good.mid") }, false);
    m.write(QStringLiteral("a not midi.mid"), QByteArray(4096, 'x'));
    m.write(QStringLiteral("b empty.mid"), {});
    QFile big(QDir(m.audio).filePath(QStringLiteral("c big.mid")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(50 * 1024 * 1024));
    big.close();
    QFile::copy(MediaFiles::instance().musicMidi, QDir(m.audio).filePath(QStringLiteral("d removed.mid")));
    m.music->restore();
    // Removed after restore(), so the piece is still on the list when its turn comes. The good
    // piece therefore keeps index 4.
    QFile::remove(QDir(m.audio).filePath(QStringLiteral("d removed.mid")));
    QSignalSpy told(m.music.get(), &BackgroundMusic::cannotPlay);

    m.music->setOn(true); // index 0 + 1: the empty file first
    ASSERT_TRUE(waitFor([&] { return m.playing(); }));
    EXPECT_EQ(m.music->musicIndex(), 4);
    // A second start at index 4 means the round went through the four bad pieces again.
    ASSERT_TRUE(waitFor([&] { return m.music->musicIndex() == 4 && m.starts() >= 2; }))
        << "the one good piece did not come round again";
    EXPECT_EQ(told.count(), 0);
}

// Without a sound font nothing can play: said once, then the music rests.
TEST(BackgroundMusic, MissingSoundFontIsSaidOnce)
{
    Music m({ QStringLiteral("a.mid"), QStringLiteral("b.mid") });
    // Must come before restore(), which leads to the player being made.
    m.soundFont = QStringLiteral("/nonexistent/sounds/none.sf2");
    QSignalSpy told(m.music.get(), &BackgroundMusic::cannotPlay);
    m.music->restore();
    ASSERT_TRUE(told.wait(5000));
    EXPECT_TRUE(told.front().front().toString().contains(QStringLiteral("none.sf2")));
    // Leaves time for another attempt; none may be armed.
    QTest::qWait(500);
    EXPECT_FALSE(m.music->nextPieceArmed());
    // Switching off and on again must not repeat the message either.
    m.music->setOn(false);
    m.music->setOn(true);
    QTest::qWait(500);
    EXPECT_EQ(told.count(), 1);
    EXPECT_FALSE(m.playing());
}
