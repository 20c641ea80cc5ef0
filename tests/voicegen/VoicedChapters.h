#pragma once

#include "ChapterRef.h"
#include "VerseSource.h"
#include "VerseTiming.h"

#include <QString>

#include <vector>

// Psalm 117 (two verses) and Psalm 8 (verses 7 and 8 merged into 6), synthesised once
// per test run into a temporary folder, with their timing file beside the recordings.
struct VoicedChapters {
    QString error;
    QString folder;
    QString timingFile;
    VerseSource source;
    std::vector<ChapterRef> chapters;
    std::vector<VerseTiming> timings;
};

const VoicedChapters &voicedChapters();

// Decodes an MP3 with lame's own decoder; empty samples when it cannot.
struct DecodedAudio {
    QString error;
    int sampleRate = 0;
    std::vector<short> samples;
};
DecodedAudio decodeMp3(const QString &mp3);
