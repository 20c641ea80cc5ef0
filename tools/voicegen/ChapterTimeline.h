#pragma once

#include "VerseTiming.h"

#include <QString>

#include <vector>

// Lays the spoken verses of one chapter end to end: a lead-in of silence, then each
// verse with a pause between verses, no silence after the last. Keeps where each verse
// starts and ends, to the sample.
class ChapterTimeline {
public:
    ChapterTimeline(int sampleRate, double leadInSeconds, double pauseSeconds);

    // Adds the next verse of the chapter. A verse without speech (merged into the one
    // before it) gets a zero-length slot where the previous verse ended.
    void append(int serial, const std::vector<short> &speech);

    int sampleRate() const { return m_sampleRate; }
    const std::vector<short> &samples() const { return m_samples; }
    double duration() const { return double(m_samples.size()) / m_sampleRate; }

    // Verse 1 starts continuous reading at 0.01 s, every later verse at the end of the
    // verse before it, so its pause is heard.
    std::vector<VerseTiming> timings(const QString &soundName) const;

private:
    struct Slot {
        int serial;
        size_t start;
        size_t end;
        size_t preEnd;
    };

    int m_sampleRate;
    size_t m_pause;
    size_t m_lastEnd; // end of the last spoken verse, or of the lead-in
    bool m_spoken = false;
    std::vector<short> m_samples;
    std::vector<Slot> m_slots;
};
