/*
 * Makes the media the player tests need, in a temporary folder, on the first call of instance().
 * The MIDI piece is put together byte by byte by the small helpers; the speech is spoken by
 * espeak-ng into a WAV file, measured there and encoded by lame. A failure to make the speech does
 * not throw but leaves a text in error, which tests should look at before using the files.
 * waitUntil() keeps the event loop running while a test waits for a player.
 */
#include "MediaFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <initializer_list>

namespace {

// Four notes of a quarter at 120 beats a minute, then the tempo halves for two shorter
// notes: 2 × 0.5 s + 2 × 0.25 s.
constexpr double kMusicSeconds = 1.5;

// MIDI's variable-length number: seven bits per byte, the high bit set on all but the last. 480
// becomes 0x83 0x60, and 0 still gives one byte.
QByteArray varLen(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7f) | 0x80));
    return bytes;
}

// The lowest bytes of the value, most significant first: be(480, 2) is 0x01 0xe0.
QByteArray be(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

QByteArray tempo(quint32 delta, quint32 microsPerQuarter)
{
    return varLen(delta) + QByteArray("\xff\x51\x03", 3) + be(microsPerQuarter, 3);
}

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (quint8 value : values)
        out.append(char(value));
    return out;
}

// The note starts at once and ends after the given ticks, so notes written in a row follow each
// other without a gap.
QByteArray note(quint8 key, quint32 ticks)
{
    return varLen(0) + bytes({ 0x90, key, 100 }) + varLen(ticks) + bytes({ 0x80, key, 0 });
}

QByteArray musicFile()
{
    QByteArray track = tempo(0, 500000);
    track += varLen(0) + bytes({ 0xc0, 0 });
    track += note(60, 480) + note(64, 480);
    track += tempo(0, 1000000);
    // 120 of 480 ticks at one second per quarter is 0.25 s each.
    track += note(67, 120) + note(72, 120);
    // The length is passed explicitly because the bytes end in a zero, which would end a plain C
    // string.
    track += varLen(0) + QByteArray("\xff\x2f\x00", 3);
    return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(480, 2) + "MTrk" + be(track.size(), 4) + track;
}

// Length of a PCM WAV file from its fmt and data chunks.
double wavSeconds(const QByteArray &wav)
{
    quint32 byteRate = 0;
    // Skips the RIFF header: two four-byte tags with a size between them.
    qsizetype pos = 12;
    while (pos + 8 <= wav.size()) {
        const QByteArray id = wav.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
        if (id == "fmt " && pos + 16 <= wav.size())
            byteRate = qFromLittleEndian<quint32>(wav.constData() + pos + 16);
        // The stated size is capped at the bytes really present, so an overstated one cannot
        // lengthen the result.
        if (id == "data" && byteRate > 0)
            return double(std::min<qint64>(size, wav.size() - pos - 8)) / byteRate;
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return 0.0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // Also fails when the program cannot be started or needs more than 30 seconds. The exit values
    // are looked at only once it has finished.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + process.errorString() + QLatin1Char(' ')
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

const MediaFiles &MediaFiles::instance()
{
    static const MediaFiles files;
    return files;
}

MediaFiles::MediaFiles()
{
    if (!m_dir.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    makeMusic();
    garbage = path(QStringLiteral("garbage.mp3"));
    QByteArray noise;
    // The same bytes on each run, with values from 0 to 250. 0xff, with which an MP3 frame begins,
    // does not occur.
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 7919 + 13) % 251));
    writeFile(garbage, noise);
    missing = path(QStringLiteral("no such file.mid"));
    // A more exact message from run() is kept.
    if (!makeSpeech() && error.isEmpty())
        error = QStringLiteral("could not make the speech recording");
}

bool MediaFiles::makeSpeech()
{
    const QString wav = path(QStringLiteral("speech.wav"));
    speechMp3 = path(QStringLiteral("起初.mp3"));
    if (!run(QStringLiteral("espeak-ng"),
            { QStringLiteral("-v"), QStringLiteral("cmn"), QStringLiteral("-s"), QStringLiteral("220"),
                QStringLiteral("-w"), wav, QStringLiteral("起初神创造天地") },
            &error))
        return false;
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    speechSeconds = wavSeconds(file.readAll());
    // A recording of a second or less counts as failed.
    return speechSeconds > 1.0 && run(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, speechMp3 }, &error);
}

void MediaFiles::makeMusic()
{
    const QByteArray music = musicFile();
    musicMidi = path(QStringLiteral("music.mid"));
    musicSeconds = kMusicSeconds;
    writeFile(musicMidi, music);
    truncatedMidi = path(QStringLiteral("truncated.mid"));
    // The last six bytes are the four of the end-of-track event and two of the final note's
    // release. The track header still states the full length.
    writeFile(truncatedMidi, music.left(music.size() - 6));
}

QString MediaFiles::path(const QString &name) const
{
    return m_dir.filePath(name);
}

// The condition is tested before the clock, so it is tried at least once and a success during the
// last wait still counts. Waiting through qWait() lets queued signals and timers run.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}
