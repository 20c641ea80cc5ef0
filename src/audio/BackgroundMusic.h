#pragma once

#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

#include <QStringList>

#include <functional>
#include <memory>

class Settings;

// The background music: the MIDI files of the program folder's "Audio" folder, one after
// the other in an endless loop, on a player of its own (`WmpBk`). Switched on and off and
// given its share of the verse volume by the settings record (`bkmusic`, `musicn`), which
// it writes through at once; the verse volume and mute are read from whoever owns them.
// The player is made the first time a piece plays, so with the music off the media
// module is never loaded. A piece that cannot be played is skipped without a word; only
// when no piece at all can be played does it say once why (a missing sound font).
class BackgroundMusic : public QObject {
    Q_OBJECT

public:
    // Makes the player; null (and the reason in `error`) when it cannot be made.
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>(QString *error)>;

    static constexpr int maxFiles = 99;
    static constexpr int nextPieceDelay = 100; // Tmid, ms after a piece stopped

    struct Context {
        Settings &settings;
        QString audioFolder;
        std::function<int()> verseVolume; // 0..100
        std::function<bool()> muted;
        std::function<int()> clockSeconds; // seconds of the current time, 0..59
        Clock &clock = Clock::system();
    };

    BackgroundMusic(Context context, PlayerFactory playerFactory, QObject *parent = nullptr);
    ~BackgroundMusic() override;

    // The first `maxFiles` "*.mid" files of the folder, sorted by name.
    static QStringList listMusicFiles(const QString &folder);

    // Start-up: lists the pieces and, with the music on, starts the piece the clock's
    // seconds choose.
    void restore();
    // `Ckmusic`: stores the switch; off closes the player, on starts the next piece
    // unless one plays.
    void setOn(bool on);
    // `SliBK`: stores the percentage of the verse volume the music plays at.
    void setMusicVolume(int percent);
    // The verse volume or mute changed: the music follows.
    void applyVolume();

    bool bkMusicOn() const;
    int musicVolume() const;
    const QStringList &musicFiles() const { return m_musicFiles; }
    int musicCount() const { return int(m_musicFiles.size()); }
    int musicIndex() const { return m_musicIndex; }
    // round(verse volume × musicVolume / 100)
    int playerVolume() const;
    MediaPlayer *player() const { return m_player.get(); }
    bool nextPieceArmed() const { return Tmid->isActive(); }

    // The switch and the volume as stored, told to the controls again (a change that
    // could not be stored).
    void showStored();

signals:
    void bkMusicOnChanged(bool on);
    void musicVolumeChanged(int percent);
    // No piece could be played; said once per run.
    void cannotPlay(const QString &reason);

private:
    MediaPlayer *ensurePlayer();
    void startPiece();
    void nextPiece();
    void playStateChanged(MediaPlayer::PlayState state);
    void pieceFailed(const QString &reason);

    Context m_context;
    PlayerFactory m_playerFactory;
    std::unique_ptr<MediaPlayer> m_player;
    bool m_playerFailed = false;
    QStringList m_musicFiles;
    int m_musicIndex = 0;
    // Pieces that failed one after another; a whole round of them means nothing plays.
    int m_failuresInRow = 0;
    bool m_pieceFailed = false;
    bool m_gaveUp = false; // until the music is switched on again
    bool m_toldWhy = false;
    std::unique_ptr<Timer> Tmid;
};
