#pragma once

#include <QByteArray>

#include <vector>

// A one-track standard MIDI file (format 0) built from timed notes.
class MidiWriter {
public:
    static constexpr int ticksPerBeat = 480;

    struct Note {
        int start = 0; // ticks from the beginning
        int length = 0; // ticks
        int pitch = 60; // MIDI note number
        int velocity = 80;
        int channel = 0;
    };

    void setTempo(int beatsPerMinute) { m_beatsPerMinute = beatsPerMinute; }
    void setProgram(int channel, int program);
    void add(const Note &note) { m_notes.push_back(note); }

    QByteArray bytes() const;

private:
    struct Event {
        int tick;
        QByteArray data;
    };

    int m_beatsPerMinute = 90;
    std::vector<std::pair<int, int>> m_programs; // channel, program
    std::vector<Note> m_notes;
};
