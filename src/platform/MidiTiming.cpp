/*
 * Turns the bytes of a MIDI file into a list of tempo steps and uses it to convert between ticks
 * and seconds. read() checks the header and walks the tracks, gathering tempo changes and the
 * latest end tick, then merges the changes of all tracks into steps. Each step holds its start
 * tick, its start in seconds and the length of a tick. Both conversions find the step in force by
 * binary search and continue in a straight line from its start, which relies on the steps being in
 * order.
 */
#include "platform/MidiTiming.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <cstring>

namespace {

// A delta has at most 28 bits, so testing after each addition keeps the sum below 2^31, within
// even a 32-bit long.
constexpr long kMaxTick = 1L << 30;

quint32 bigEndian(const uchar *p, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Reads a variable-length quantity; false when it runs past the end or is too long.
bool readVarLen(const uchar *data, qsizetype length, qsizetype &pos, quint32 &value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= length)
            return false;
        const uchar byte = data[pos++];
        // Each byte gives seven bits, high part first: 0x81 0x48 becomes 1 * 128 + 72 = 200.
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

struct TempoChange {
    long tick;
    quint32 microsPerQuarter;
};

// Walks one track chunk, collecting tempo changes and the tick at which the track ends.
bool readTrack(const uchar *data, qsizetype length, std::vector<TempoChange> &tempos, long &endTick)
{
    qsizetype pos = 0;
    long tick = 0;
    uchar running = 0;
    while (pos < length) {
        quint32 delta = 0;
        if (!readVarLen(data, length, pos, delta))
            return false;
        tick += long(delta);
        if (tick > kMaxTick || pos >= length)
            return false;
        uchar status = data[pos];
        // A byte without the high bit is already data and reuses the previous channel status, so
        // `pos` stays on it. After 0x90 0x3c 0x40, the bytes 0x00 0x3e 0x40 are a delta of 0 and
        // another 0x90 event.
        if (status & 0x80)
            ++pos;
        else if (running)
            status = running;
        else
            return false;

        if (status == 0xff) {
            if (pos >= length)
                return false;
            const uchar type = data[pos++];
            quint32 size = 0;
            if (!readVarLen(data, length, pos, size) || size > quint64(length - pos))
                return false;
            // The three bytes are microseconds per quarter note: 0x07 0xa1 0x20 is 500000, or 120
            // beats a minute.
            if (type == 0x51 && size == 3)
                tempos.push_back({ tick, bigEndian(data + pos, 3) });
            pos += size;
            if (type == 0x2f)
                break;
        } else if (status == 0xf0 || status == 0xf7) {
            quint32 size = 0;
            if (!readVarLen(data, length, pos, size) || size > quint64(length - pos))
                return false;
            pos += size;
            // The next event must bring its own status byte.
            running = 0;
        } else if (status > 0xf0) {
            return false; // real-time and common messages do not belong in a file
        } else {
            running = status;
            const uchar kind = status & 0xf0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            const qsizetype dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            if (dataBytes > length - pos)
                return false;
            pos += dataBytes;
        }
    }
    endTick = tick;
    return true;
}

} // namespace

std::optional<MidiTiming> MidiTiming::read(const QByteArray &midi)
{
    const auto *data = reinterpret_cast<const uchar *>(midi.constData());
    const qsizetype size = midi.size();
    if (size < 14 || std::memcmp(data, "MThd", 4) != 0)
        return std::nullopt;
    const quint32 headerLength = bigEndian(data + 4, 4);
    if (headerLength < 6 || headerLength > quint64(size - 8))
        return std::nullopt;
    const quint32 division = bigEndian(data + 12, 2);
    if (division == 0)
        return std::nullopt;

    std::vector<TempoChange> tempos;
    long lastTick = 0;
    int tracks = 0;
    qsizetype pos = 8 + headerLength;
    while (size - pos >= 8) {
        const qsizetype body = pos + 8;
        // Some writers get the last chunk's length wrong; the events themselves must be whole.
        const qsizetype length = qsizetype(std::min<quint64>(bigEndian(data + pos + 4, 4), size - body));
        // Chunks of other types are skipped by their length.
        if (std::memcmp(data + pos, "MTrk", 4) == 0) {
            long trackEnd = 0;
            if (!readTrack(data + body, length, tempos, trackEnd))
                return std::nullopt;
            lastTick = std::max(lastTick, trackEnd);
            ++tracks;
        }
        pos = body + length;
    }
    if (tracks == 0)
        return std::nullopt;

    MidiTiming timing;
    std::vector<TempoStep> &steps = timing.m_steps;
    if (division & 0x8000) {
        // Time code division: frames per second and ticks per frame; tempo plays no part.
        const int framesPerSecond = 256 - int(division >> 8);
        // A division of 0xe728 gives 256 - 231 = 25 frames of 40 ticks, so a tick lasts 1 ms.
        const int ticksPerFrame = int(division & 0xff);
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            return std::nullopt;
        steps.push_back({ 0, 0.0, 1.0 / (framesPerSecond * ticksPerFrame) });
    } else {
        // Tempo changes come from all tracks and must be in tick order; the stable sort keeps
        // reading order within a tick, so the last one read wins below.
        std::stable_sort(
            tempos.begin(), tempos.end(), [](const TempoChange &a, const TempoChange &b) { return a.tick < b.tick; });
        steps.push_back({ 0, 0.0, 0.5 / division }); // 120 beats a minute until told otherwise
        for (const TempoChange &change : tempos) {
            const TempoStep &last = steps.back();
            // With division 480, a change at tick 960 to 1000000 microseconds starts at 960 * 0.5
            // / 480 = 1.0 s, and ticks then last 1/480 s. The step is complete before the vector
            // changes, since push_back may move what `last` refers to.
            const TempoStep next { change.tick, last.seconds + (change.tick - last.tick) * last.secondsPerTick,
                change.microsPerQuarter / 1e6 / division };
            // Replacing on an equal tick keeps start ticks strictly rising, and lets a change at
            // tick 0 displace the default tempo.
            if (next.tick == last.tick)
                steps.back() = next;
            else
                steps.push_back(next);
        }
    }
    timing.m_endTick = lastTick;
    return timing;
}

double MidiTiming::tickToSeconds(long tick) const
{
    if (m_steps.empty())
        return 0.0;
    // upper_bound gives the first step after `tick`; the one before it is in force.
    auto step
        = std::upper_bound(m_steps.begin(), m_steps.end(), tick, [](long t, const TempoStep &s) { return t < s.tick; });
    if (step != m_steps.begin())
        --step;
    return step->seconds + (tick - step->tick) * step->secondsPerTick;
}

long MidiTiming::secondsToTick(double seconds) const
{
    if (m_steps.empty() || !std::isfinite(seconds))
        return 0;
    // Clamp before converting: a position past the end maps to the last tick.
    seconds = std::clamp(seconds, 0.0, duration());
    auto step = std::upper_bound(
        m_steps.begin(), m_steps.end(), seconds, [](double s, const TempoStep &t) { return s < t.seconds; });
    if (step != m_steps.begin())
        --step;
    // A tempo of zero microseconds gives a step without duration, which would mean dividing by
    // zero below.
    if (step->secondsPerTick <= 0.0)
        return step->tick;
    // Adding 0.5 rounds to the nearest tick: in the example above, 1.5 s is 960 + 0.5 * 480 =
    // 1200.
    return step->tick + long((seconds - step->seconds) / step->secondsPerTick + 0.5);
}
