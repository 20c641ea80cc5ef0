/*
 * Makes the recordings that the voice tests share and decodes MP3 files back into samples for
 * them. The first step that fails leaves its message in the result's error field, which a test has
 * to check before using the rest.
 */
#include "VoicedChapters.h"

#include "TimingFile.h"
#include "VoiceGenerator.h"
#include "WavAudio.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

const VoicedChapters &voicedChapters()
{
    static QTemporaryDir folder;
    // Runs on the first call only; later calls get the same result. The folder is static as well,
    // so the recordings outlive any single test.
    static const VoicedChapters chapters = [] {
        VoicedChapters made;
        made.folder = folder.path();
        made.timingFile = folder.filePath(QStringLiteral("verse-timing.tsv"));
        made.error = made.source.load(
            QDir(QStringLiteral(SORVEL_TEST_DATA_DIR)).filePath(QStringLiteral("cuv-simplified.tsv")));
        // Every step runs only while the error is still empty, so the first failure is the one
        // reported.
        if (made.error.isEmpty())
            made.chapters = made.source.parseChapterList(QStringLiteral("19:117, 19:8"), &made.error);
        if (made.error.isEmpty()) {
            VoiceGenerator generator(made.source);
            made.error = generator.generate(made.chapters, made.folder);
            made.timings = generator.timings();
        }
        if (made.error.isEmpty())
            made.error = timingfile::write(made.timingFile, made.timings);
        return made;
    }();
    return chapters;
}

DecodedAudio decodeMp3(const QString &mp3)
{
    DecodedAudio decoded;
    // The decoded WAV file disappears with this folder on return; the samples are already in
    // memory by then.
    QTemporaryDir work;
    const QString wav = work.filePath(QStringLiteral("decoded.wav"));
    QProcess lame;
    lame.start(QStringLiteral("lame"), { QStringLiteral("--quiet"), QStringLiteral("--decode"), mp3, wav });
    // A timeout, a crash and a non-zero exit code all count as failure, as does a missing lame
    // program.
    if (!lame.waitForFinished(30000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0) {
        decoded.error = QStringLiteral("lame --decode failed: ") + QString::fromLocal8Bit(lame.readAllStandardError());
        return decoded;
    }
    WavAudio audio;
    decoded.error = audio.read(wav);
    decoded.sampleRate = audio.sampleRate();
    decoded.samples = audio.samples();
    return decoded;
}
