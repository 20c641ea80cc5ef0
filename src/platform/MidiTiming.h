#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// The tempo map of a standard MIDI file: where each tick falls in seconds, and the
// piece's length. FluidSynth's player reports only ticks and offers no conversion to
// seconds, so the music player reads the file's tempo changes itself.
class MidiTiming {
public:
    // Nothing when the bytes are not a whole, readable MIDI file.
    static std::optional<MidiTiming> read(const QByteArray &midi);

    long endTick() const { return m_endTick; }
    double duration() const { return tickToSeconds(m_endTick); }
    double tickToSeconds(long tick) const;
    long secondsToTick(double seconds) const;

private:
    // Where the tempo changes: seconds at a tick and the length of one tick from there.
    struct TempoStep {
        long tick;
        double seconds;
        double secondsPerTick;
    };

    std::vector<TempoStep> m_steps; // empty only in a default-made, empty timing
    long m_endTick = 0;
};
