/*
 * Turns chapters into MP3 recordings and verse timings in two rounds of external programs. The
 * first speaks each non-empty verse into a WAV of its own; the results are then trimmed and joined
 * per chapter on a timeline, which also yields the timings; the second encodes the joined WAVs.
 * Intermediate WAVs live in a temporary folder that lasts as long as the generate call, and the
 * MP3s get their final names only after the whole encoding round succeeds.
 */
#include "VoiceGenerator.h"

#include "ChapterTimeline.h"
#include "ProcessPool.h"
#include "SpeechText.h"
#include "VerseSource.h"
#include "WavAudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Below this (about -54 dBFS) the synthesiser's output counts as silence.
constexpr int silenceThreshold = 64;
constexpr int defaultSampleRate = 22050;

// A serial is unique across the verse file, so verses of different chapters never share a name in
// the work folder.
QString verseWav(const QTemporaryDir &work, int serial)
{
    return work.filePath(QStringLiteral("verse%1.wav").arg(serial));
}

} // namespace

// Only a reference to source is kept, so it must outlive the generator.
VoiceGenerator::VoiceGenerator(const VerseSource &source, VoiceOptions options)
    : m_source(source)
    , m_options(std::move(options))
{
}

QString VoiceGenerator::generate(const std::vector<ChapterRef> &chapters, const QString &audioFolder)
{
    m_timings.clear();
    m_audioSeconds = 0;
    QTemporaryDir work;
    if (!work.isValid())
        return QStringLiteral("cannot create a temporary folder: %1").arg(work.errorString());
    if (!QDir().mkpath(audioFolder))
        return QStringLiteral("cannot create %1").arg(audioFolder);

    std::vector<ProcessJob> speech;
    for (const ChapterRef &chapter : chapters) {
        for (const SourceVerse &verse : m_source.chapter(chapter)) {
            const QString text = speechText(verse.text);
            // A verse with nothing to speak gets no job and so no WAV; the joining loop repeats
            // this test before reading.
            if (text.isEmpty())
                continue;
            speech.push_back(ProcessJob { m_options.espeak,
                { QStringLiteral("-v"), m_options.voice, QStringLiteral("-b"), QStringLiteral("1"),
                    QStringLiteral("-w"), verseWav(work, verse.serial), QStringLiteral("--stdin") },
                text.toUtf8() });
        }
    }
    ProcessPool pool(m_options.jobs, m_options.timeoutMs);
    if (QString error = pool.run(speech); !error.isEmpty())
        return error;

    std::vector<ProcessJob> encoding;
    std::vector<QString> partials;
    for (const ChapterRef &chapter : chapters) {
        std::vector<WavAudio> verses;
        int sampleRate = 0;
        for (const SourceVerse &verse : m_source.chapter(chapter)) {
            WavAudio audio;
            if (!speechText(verse.text).isEmpty()) {
                if (QString error = audio.read(verseWav(work, verse.serial)); !error.isEmpty())
                    return error;
                if (sampleRate != 0 && audio.sampleRate() != sampleRate)
                    return QStringLiteral("the verses of %1 came out at different sample rates").arg(chapter.label());
                sampleRate = audio.sampleRate();
                // A hundredth of a second of quiet stays on each side: 220 samples at 22050 Hz.
                audio = audio.trimmed(silenceThreshold, sampleRate / 100);
            }
            // Pushed even when empty, so verses[i] matches source[i] when the timeline is built.
            verses.push_back(std::move(audio));
        }
        // The rate is still 0 when no verse of the chapter was spoken, hence the default.
        ChapterTimeline timeline(
            sampleRate > 0 ? sampleRate : defaultSampleRate, m_options.leadInSeconds, m_options.pauseSeconds);
        const auto &source = m_source.chapter(chapter);
        for (size_t i = 0; i < source.size(); ++i)
            timeline.append(source[i].serial, verses[i].samples());
        const QString chapterWav = work.filePath(chapter.soundName() + QStringLiteral(".wav"));
        if (QString error = WavAudio(timeline.sampleRate(), timeline.samples()).write(chapterWav); !error.isEmpty())
            return error;
        const auto timings = timeline.timings(chapter.soundName());
        m_timings.insert(m_timings.end(), timings.begin(), timings.end());
        m_audioSeconds += timeline.duration();

        // Encoded beside its target, so the later rename stays within one folder.
        const QString partial = QDir(audioFolder).filePath(chapter.soundName() + QStringLiteral(".partial"));
        partials.push_back(partial);
        encoding.push_back(ProcessJob { m_options.lame,
            { QStringLiteral("--quiet"), QStringLiteral("--noreplaygain"), QStringLiteral("-m"), QStringLiteral("m"),
                QStringLiteral("-b"), QString::number(m_options.bitrateKbps), chapterWav, partial },
            {} });
    }

    QString error = pool.run(encoding);
    for (size_t i = 0; i < chapters.size() && error.isEmpty(); ++i) {
        const QString target = QDir(audioFolder).filePath(chapters[i].soundName());
        // QFile::rename refuses to overwrite, so an older recording has to go first.
        QFile::remove(target);
        if (!QFile::rename(partials[i], target))
            error = QStringLiteral("cannot write %1").arg(target);
    }
    // Renamed partials are gone by now; this clears those left by a failed run.
    for (const QString &partial : partials)
        QFile::remove(partial);
    if (!error.isEmpty())
        m_timings.clear();
    return error;
}
