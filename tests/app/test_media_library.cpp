#include "platform/MediaLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The players live in a module loaded on first use: from the program folder it gives
// working players whose signals reach the program; without it, null and a reason.
TEST(MediaLibrary, LoadsPlayersFromTheProgramFolderOnDemand)
{
    QTemporaryDir folder;
    QString error;
    EXPECT_EQ(medialibrary::create(folder.path(), medialibrary::Kind::Recording, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVEL_MEDIA_MODULE),
        folder.filePath(QFileInfo(QStringLiteral(SORVEL_MEDIA_MODULE)).fileName())));
    for (const auto kind : { medialibrary::Kind::Recording, medialibrary::Kind::Music }) {
        std::unique_ptr<MediaPlayer> player = medialibrary::create(folder.path(), kind, &error);
        ASSERT_TRUE(player) << error.toStdString();
        QSignalSpy failures(player.get(), &MediaPlayer::errorOccurred);
        player->setUrl(folder.filePath(QStringLiteral("no-such-file")));
        EXPECT_TRUE(failures.count() > 0 || failures.wait(5000));
        EXPECT_NE(player->playState(), MediaPlayer::Playing);
    }
}
