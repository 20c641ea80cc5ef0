#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "audio/BackgroundMusic.h"
#include "audio/TransportCommands.h"
#include "platform/FontCatalog.h"
#include "support/TempProgramFolder.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

// A program folder with the player module and one of the shipped pieces.
struct MusicFolder : TempProgramFolder {
    MusicFolder()
    {
        const QString module = QStringLiteral(SORVEL_MEDIA_MODULE);
        EXPECT_TRUE(QFile::copy(module, filePath(QFileInfo(module).fileName())));
        EXPECT_TRUE(QDir().mkpath(filePath(QStringLiteral("Audio"))));
        const QString piece
            = QFileInfo(QStringLiteral(SORVEL_TEST_DATABASE)).dir().filePath(QStringLiteral("Audio/Old Hundredth.mid"));
        EXPECT_TRUE(QFile::copy(piece, filePath(QStringLiteral("Audio/Old Hundredth.mid"))));
    }
};

bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(library);
}

} // namespace

// Start-up with the music off loads no media library; switching it on loads the player
// module with FluidSynth. Run in a process of its own, as other tests load the module.
TEST(BackgroundMusicModule, LoadedOnlyOnceMusicIsSwitchedOn)
{
    if (qEnvironmentVariableIsEmpty("SORVEL_MUSIC_CHILD")) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SORVEL_MUSIC_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=BackgroundMusicModule.LoadedOnlyOnceMusicIsSwitchedOn") });
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    MusicFolder folder;
    AppServices services(folder.path());
    services.settings().set(Settings::bkmusic, false);
    AppCore core(services);
    core.restore(fontcatalog::chineseFamilies());
    EXPECT_EQ(core.music().musicCount(), 1);
    for (const char *library : { "sorvelmedia", "libfluidsynth", "libQt6Multimedia" })
        EXPECT_FALSE(mapped(QString::fromLatin1(library))) << library;
    core.music().setOn(true);
    EXPECT_TRUE(mapped(QStringLiteral("sorvelmedia")));
    EXPECT_TRUE(mapped(QStringLiteral("libfluidsynth")));
    ASSERT_TRUE(core.music().player());
    EXPECT_EQ(core.music().player()->playState(), MediaPlayer::Playing);
}

// The verse volume commands move the music with them, mute silences both players and
// unmute restores both; start-up starts the music when it is switched on.
TEST(BackgroundMusicModule, FollowsTheVerseVolumeAndMute)
{
    MusicFolder folder;
    AppServices services(folder.path());
    services.settings().set(Settings::bkmusic, true);
    services.settings().set(Settings::musicn, 50);
    AppCore core(services);
    core.restore(fontcatalog::chineseFamilies());
    MediaPlayer *music = core.music().player();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->playState(), MediaPlayer::Playing);
    EXPECT_EQ(music->volume(), 25); // the verse volume starts at 50

    TransportCommands &transport = core.transport();
    transport.setVolume(80);
    EXPECT_EQ(music->volume(), 40);
    transport.mute->setChecked(true);
    EXPECT_TRUE(core.passage().reader().muted());
    EXPECT_TRUE(music->isMuted());
    transport.mute->setChecked(false);
    EXPECT_FALSE(core.passage().reader().muted());
    EXPECT_FALSE(music->isMuted());
    EXPECT_EQ(music->volume(), 40);
}

// The settings dialog holds the music's two controls: they store what they show at once,
// "取消" keeps what they did, and the next opening shows what is stored.
TEST(BackgroundMusicModule, SettingsDialogControlsStoreAtOnce)
{
    MusicFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    core.setup().cmdsetup->trigger();
    SetupDialog *dialog = window.setupDialog();
    ASSERT_TRUE(dialog);
    auto *box = dialog->musicRow()->findChild<QCheckBox *>(QStringLiteral("Ckmusic"));
    auto *slider = dialog->musicRow()->findChild<QSlider *>(QStringLiteral("SliBK"));
    ASSERT_TRUE(box && slider);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(slider->value(), services.settings().integer(Settings::musicn));

    box->click();
    EXPECT_TRUE(services.settings().flag(Settings::bkmusic));
    EXPECT_TRUE(core.music().player());
    slider->setValue(30);
    EXPECT_EQ(services.settings().integer(Settings::musicn), 30);
    core.music().setOn(false);
    EXPECT_FALSE(box->isChecked());
    box->click();
    dialog->cancelButton()->click();
    EXPECT_FALSE(window.setupDialog());
    EXPECT_TRUE(services.settings().flag(Settings::bkmusic));
    EXPECT_TRUE(core.music().bkMusicOn());

    core.setup().cmdsetup->trigger();
    ASSERT_TRUE(window.setupDialog());
    box = window.setupDialog()->musicRow()->findChild<QCheckBox *>(QStringLiteral("Ckmusic"));
    slider = window.setupDialog()->musicRow()->findChild<QSlider *>(QStringLiteral("SliBK"));
    ASSERT_TRUE(box && slider);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(slider->value(), 30);
}
