#pragma once

#include <QString>

#include <vector>

// Hymn tunes in the public domain, written out as note lists: a note is a name with
// an octave ("G4", "F#4", "Bb3") and, after a colon, its length in beats (1 when
// left out); "R" is a rest and "|" only marks the end of a line.
struct HymnTune {
    QString fileName; // without ".mid"
    int beatsPerMinute = 90;
    int program = 0; // General MIDI instrument of the melody
    const char *melody = "";
};

const std::vector<HymnTune> &hymnTunes();
