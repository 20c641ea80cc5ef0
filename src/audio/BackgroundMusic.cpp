/*
 * Plays a folder's MIDI files in a ring, driven by the player's own reports. A Stopped or error
 * report arms Tmid, whose timeout moves m_musicIndex on and starts the next piece, until the music
 * is off or m_gaveUp is set. restore() must run first, as it alone fills the list. The switch and
 * the volume are not cached but read from the settings record, whose changed signal is what
 * informs the controls.
 */
#include "audio/BackgroundMusic.h"

#include "data/Settings.h"

#include <QDir>

#include <algorithm>
#include <cmath>

// Tmid is created from m_context, not from the moved-from parameter; this works because m_context
// is declared ahead of Tmid.
BackgroundMusic::BackgroundMusic(Context context, PlayerFactory playerFactory, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_playerFactory(std::move(playerFactory))
    , Tmid(m_context.clock.createTimer())
{
    Tmid->setSingleShot(true);
    Tmid->setInterval(nextPieceDelay);
    connect(Tmid.get(), &Timer::timeout, this, &BackgroundMusic::nextPiece);
    connect(&m_context.settings, &Settings::changed, this, [this](Settings::Key key) {
        if (key == Settings::bkmusic)
            emit bkMusicOnChanged(bkMusicOn());
        else if (key == Settings::musicn)
            emit musicVolumeChanged(musicVolume());
    });
}

BackgroundMusic::~BackgroundMusic()
{
    // Closing reports Stopped; nothing is to follow it any more.
    Tmid->stop();
    if (m_player) {
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->close();
    }
}

QStringList BackgroundMusic::listMusicFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({ QStringLiteral("*.mid") }, QDir::Files | QDir::Readable, QDir::Name);
    if (names.size() > maxFiles)
        names.erase(names.begin() + maxFiles, names.end());
    return names;
}

void BackgroundMusic::restore()
{
    m_musicFiles = listMusicFiles(m_context.audioFolder);
    if (musicCount() > 0 && bkMusicOn()) {
        // With 7 pieces and the clock at 45 seconds, 45 % 7 starts the piece at index 3.
        m_musicIndex = std::clamp(m_context.clockSeconds(), 0, 59) % musicCount();
        startPiece();
    }
}

void BackgroundMusic::setOn(bool on)
{
    m_context.settings.set(Settings::bkmusic, on);
    // The record is asked rather than the argument, so what follows fits the stored state even if
    // the write did not take.
    if (!bkMusicOn()) {
        Tmid->stop();
        if (m_player)
            m_player->close();
        return;
    }
    if (musicCount() == 0 || (m_player && m_player->playState() == MediaPlayer::Playing))
        return;
    // Switching on grants a fresh round of attempts. m_playerFailed and m_toldWhy stay, so a
    // player that could not be made is not tried again and the reason is not repeated.
    m_failuresInRow = 0;
    m_gaveUp = false;
    m_musicIndex = (m_musicIndex + 1) % musicCount();
    startPiece();
}

void BackgroundMusic::setMusicVolume(int percent)
{
    m_context.settings.set(Settings::musicn, std::clamp(percent, 0, 100));
    applyVolume();
}

void BackgroundMusic::showStored()
{
    emit bkMusicOnChanged(bkMusicOn());
    emit musicVolumeChanged(musicVolume());
}

void BackgroundMusic::applyVolume()
{
    if (!m_player)
        return;
    m_player->setVolume(playerVolume());
    m_player->setMute(m_context.muted());
}

bool BackgroundMusic::bkMusicOn() const
{
    return m_context.settings.flag(Settings::bkmusic);
}

int BackgroundMusic::musicVolume() const
{
    return std::clamp(m_context.settings.integer(Settings::musicn), 0, 100);
}

int BackgroundMusic::playerVolume() const
{
    // Verse volume 75 with a share of 33 gives 24.75, so 25.
    return int(std::lround(m_context.verseVolume() * musicVolume() / 100.0));
}

MediaPlayer *BackgroundMusic::ensurePlayer()
{
    if (m_player || m_playerFailed)
        return m_player.get();
    QString error;
    m_player = m_playerFactory ? m_playerFactory(&error) : nullptr;
    if (!m_player) {
        // Set before pieceFailed(), which then gives up at once instead of counting through a
        // whole round.
        m_playerFailed = true;
        pieceFailed(error);
        return nullptr;
    }
    connect(m_player.get(), &MediaPlayer::playStateChanged, this, &BackgroundMusic::playStateChanged);
    connect(m_player.get(), &MediaPlayer::errorOccurred, this, &BackgroundMusic::pieceFailed);
    applyVolume();
    return m_player.get();
}

void BackgroundMusic::startPiece()
{
    MediaPlayer *player = ensurePlayer();
    if (!player || m_musicIndex >= musicCount())
        return;
    player->close();
    m_pieceFailed = false;
    player->setUrl(QDir(m_context.audioFolder).filePath(m_musicFiles[m_musicIndex]));
}

void BackgroundMusic::nextPiece()
{
    if (!bkMusicOn() || musicCount() == 0 || m_gaveUp)
        return;
    m_musicIndex = (m_musicIndex + 1) % musicCount();
    startPiece();
}

void BackgroundMusic::playStateChanged(MediaPlayer::PlayState state)
{
    if (state != MediaPlayer::Stopped || !bkMusicOn() || m_gaveUp)
        return;
    // Only a piece that stopped without an error ends the run of failures.
    if (!m_pieceFailed)
        m_failuresInRow = 0;
    Tmid->start();
}

void BackgroundMusic::pieceFailed(const QString &reason)
{
    // A bad piece is skipped; a whole round of failures means none can play (the player
    // has no sound font, or no player at all), and that is said once.
    m_pieceFailed = true;
    ++m_failuresInRow;
    // With 3 pieces, the third failure in a row ends the attempts; one piece that plays in between
    // starts the count again.
    if (m_playerFailed || m_failuresInRow >= musicCount()) {
        m_gaveUp = true;
        Tmid->stop();
        if (!m_toldWhy) {
            m_toldWhy = true;
            emit cannotPlay(reason);
        }
        return;
    }
    if (bkMusicOn())
        Tmid->start();
}
