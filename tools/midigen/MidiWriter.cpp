/*
 * Collects notes and settings, then bytes() turns them into timed events, sorts them and writes
 * each with its distance from the one before. Nothing is encoded until bytes() is called, so notes
 * may be added in any order.
 */
#include "MidiWriter.h"

#include <algorithm>

namespace {

// MIDI's variable-length number: seven bits a byte, high bit set on all but the last. 480 becomes
// 0x83 0x60.
QByteArray variableLength(quint32 value)
{
    QByteArray out;
    out.prepend(char(value & 0x7f));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7f)));
    return out;
}

QByteArray bigEndian(quint32 value, int size)
{
    QByteArray out;
    for (int i = size - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

} // namespace

void MidiWriter::setProgram(int channel, int program)
{
    m_programs.emplace_back(channel, program);
}

QByteArray MidiWriter::bytes() const
{
    std::vector<Event> events;
    // 90 beats a minute give 666666 microseconds, stored in three bytes. The tempo must be above
    // 0.
    const quint32 microsecondsPerBeat = 60'000'000 / quint32(m_beatsPerMinute);
    events.push_back({ 0, QByteArray("\xff\x51\x03", 3) + bigEndian(microsecondsPerBeat, 3) });
    for (const auto &[channel, program] : m_programs)
        events.push_back({ 0, QByteArray(1, char(0xc0 | channel)) + char(program) });
    int end = 0;
    for (const Note &note : m_notes) {
        events.push_back(
            { note.start, QByteArray(1, char(0x90 | note.channel)) + char(note.pitch) + char(note.velocity) });
        // Note-off as a note-on of velocity 0; it sorts before a note-on at the same tick.
        events.push_back(
            { note.start + note.length, QByteArray(1, char(0x90 | note.channel)) + char(note.pitch) + char(0) });
        end = std::max(end, note.start + note.length);
    }
    // The sort is stable, so at tick 0 the tempo and program events stay ahead of the first notes.
    // Ending notes first keeps a repeated pitch from being cut off as it starts.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        const bool aOff = a.data.size() == 3 && a.data[2] == 0;
        const bool bOff = b.data.size() == 3 && b.data[2] == 0;
        return aOff && !bOff;
    });
    // The explicit length is needed because the data contains a zero byte.
    events.push_back({ end, QByteArray("\xff\x2f\x00", 3) });

    QByteArray track;
    int tick = 0;
    for (const Event &event : events) {
        track += variableLength(quint32(event.tick - tick));
        track += event.data;
        tick = event.tick;
    }
    QByteArray file("MThd", 4);
    file += bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(ticksPerBeat, 2);
    file += QByteArray("MTrk", 4) + bigEndian(quint32(track.size()), 4) + track;
    return file;
}
