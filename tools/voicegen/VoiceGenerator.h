#pragma once

#include "ChapterRef.h"
#include "VerseTiming.h"

#include <QString>

#include <vector>

class VerseSource;

struct VoiceOptions {
    int jobs = 2; // external programs run at once
    double leadInSeconds = 0.5; // silence before verse 1
    double pauseSeconds = 0.4; // silence between verses
    int bitrateKbps = 48; // constant bit rate, so players seek exactly
    int timeoutMs = 120000; // per synthesiser or encoder run
    QString espeak = QStringLiteral("espeak-ng");
    QString lame = QStringLiteral("lame");
    // Mandarin. The plain "cmn" voice reads the pinyin its dictionary gives for most
    // characters as English words; this variant of it reads that pinyin as Mandarin.
    QString voice = QStringLiteral("cmn-latn-pinyin");
};

// Synthesises chapter recordings: every verse spoken by espeak-ng into its own WAV, the
// verses of a chapter joined into one recording (ChapterTimeline), encoded as MP3 by lame
// into the audio folder under the chapter's sound name, with the timing of every verse.
class VoiceGenerator {
public:
    explicit VoiceGenerator(const VerseSource &source, VoiceOptions options = {});

    // Returns an empty string on success, else what went wrong; a failed run leaves no
    // half-written recording behind.
    QString generate(const std::vector<ChapterRef> &chapters, const QString &audioFolder);

    // Every verse of the generated chapters, in the given chapter order.
    const std::vector<VerseTiming> &timings() const { return m_timings; }
    double audioSeconds() const { return m_audioSeconds; }

private:
    const VerseSource &m_source;
    VoiceOptions m_options;
    std::vector<VerseTiming> m_timings;
    double m_audioSeconds = 0;
};
