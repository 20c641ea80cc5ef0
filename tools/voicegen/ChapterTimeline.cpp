/*
 * Builds one chapter's audio in memory and records each verse's place as sample positions, turned
 * into seconds only in timings(), so rounding does not add up from verse to verse.
 */
#include "ChapterTimeline.h"

#include <cmath>

// m_samples takes its length from m_lastEnd, so m_lastEnd must stay declared before it.
ChapterTimeline::ChapterTimeline(int sampleRate, double leadInSeconds, double pauseSeconds)
    : m_sampleRate(sampleRate)
    , m_pause(size_t(std::lround(pauseSeconds * sampleRate)))
    , m_lastEnd(size_t(std::lround(leadInSeconds * sampleRate)))
    , m_samples(m_lastEnd, 0)
{
}

void ChapterTimeline::append(int serial, const std::vector<short> &speech)
{
    // Taken before the pause is added. With a pause of 400 samples and a verse ending at 2500, the
    // next has preEnd 2500 and start 2900.
    const size_t preEnd = m_lastEnd;
    if (speech.empty()) {
        m_slots.push_back(Slot { serial, m_lastEnd, m_lastEnd, preEnd });
        return;
    }
    if (m_spoken)
        m_samples.insert(m_samples.end(), m_pause, 0);
    const size_t start = m_samples.size();
    m_samples.insert(m_samples.end(), speech.begin(), speech.end());
    m_lastEnd = m_samples.size();
    m_spoken = true;
    m_slots.push_back(Slot { serial, start, m_lastEnd, preEnd });
}

std::vector<VerseTiming> ChapterTimeline::timings(const QString &soundName) const
{
    std::vector<VerseTiming> result;
    result.reserve(m_slots.size());
    const double rate = m_sampleRate;
    for (const Slot &slot : m_slots) {
        const double preEnd = result.empty() ? 0.01 : slot.preEnd / rate;
        result.push_back(VerseTiming { slot.serial, soundName, slot.start / rate, slot.end / rate, preEnd });
    }
    return result;
}
