// Writes the background music shipped in "Audio": the hymn tunes of HymnTunes.cpp as
// MIDI files, the melody with a softer voice an octave below.
#include "HymnTunes.h"
#include "MidiWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

// Returns the MIDI note number, or nothing when the name does not match the pattern. G4 gives 7 +
// 12 * (4 + 1) = 67, and F#4 gives 5 + 60 + 1 = 66.
std::optional<int> pitchOf(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-G])([#b]?)(-?\\d)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // Semitones above C, indexed by letter. A and B hold 9 and 11 because an octave starts at C.
    static const int steps[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    int pitch = steps[match.captured(1)[0].unicode() - 'A'] + 12 * (match.captured(3).toInt() + 1);
    if (match.captured(2) == QLatin1String("#"))
        ++pitch;
    else if (match.captured(2) == QLatin1String("b"))
        --pitch;
    return pitch;
}

// Walks the melody with a running tick. Notes and rests both advance it by their full length, so
// shortening a note's sound does not shift what follows.
bool write(const HymnTune &tune, const QString &folder)
{
    MidiWriter midi;
    midi.setTempo(tune.beatsPerMinute);
    midi.setProgram(0, tune.program);
    midi.setProgram(1, tune.program);
    int tick = 0;
    const QStringList words = QString::fromLatin1(tune.melody).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (word == QLatin1String("|"))
            continue;
        const QStringList parts = word.split(QLatin1Char(':'));
        const double beats = parts.size() > 1 ? parts[1].toDouble() : 1.0;
        // "F#4:1.5" gives 720 ticks, and a note without a length gives 480.
        const int length = int(beats * MidiWriter::ticksPerBeat);
        if (parts[0] != QLatin1String("R")) {
            const std::optional<int> pitch = pitchOf(parts[0]);
            if (!pitch || length <= 0) {
                std::fprintf(stderr, "midigen: %s: bad note %s\n", qPrintable(tune.fileName), qPrintable(word));
                return false;
            }
            // Slightly detached, as a congregation sings.
            const int sounding = length - MidiWriter::ticksPerBeat / 16;
            // A one-beat note sounds for 480 - 30 = 450 ticks, leaving a gap before the next.
            midi.add({ tick, sounding, *pitch, 88, 0 });
            // Twelve semitones down is one octave; the second voice has its own channel.
            midi.add({ tick, sounding, *pitch - 12, 56, 1 });
        }
        tick += length;
    }
    // QSaveFile replaces the target only on commit(), so a failed write leaves an existing file as
    // it was.
    QSaveFile file(QDir(folder).filePath(tune.fileName + QStringLiteral(".mid")));
    return file.open(QIODevice::WriteOnly) && file.write(midi.bytes()) >= 0 && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: midigen <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // A failure here shows up when write() cannot open its file.
    QDir().mkpath(folder);
    for (const HymnTune &tune : hymnTunes()) {
        if (!write(tune, folder)) {
            std::fprintf(stderr, "midigen: cannot write %s\n", qPrintable(tune.fileName));
            return 1;
        }
    }
    return 0;
}
