/*
 * Holds the tunes as a table built on the first call and returned by reference, so it lives until
 * the program ends.
 */
#include "HymnTunes.h"

const std::vector<HymnTune> &hymnTunes()
{
    // The pieces of a melody are joined by the compiler without a separator. The space after each
    // closing "|" is therefore needed: "|B4:2" would be read as one bad note.
    static const std::vector<HymnTune> tunes = {
        // Louis Bourgeois, Genevan Psalter 1551.
        { QStringLiteral("Old Hundredth"), 76, 19,
            "G4:2 G4 F#4 E4 D4 G4 A4 B4:2 | B4:2 B4 B4 A4 G4 C5 B4 A4:2 | "
            "G4:2 A4 B4 A4 G4 E4 F#4 G4:2 | D5:2 B4 G4 A4 C5 B4 A4 G4:4" },
        // Ludwig van Beethoven, 1824.
        { QStringLiteral("Hymn to Joy"), 100, 48,
            "F#4 F#4 G4 A4 A4 G4 F#4 E4 D4 D4 E4 F#4 F#4:1.5 E4:0.5 E4:2 | "
            "F#4 F#4 G4 A4 A4 G4 F#4 E4 D4 D4 E4 F#4 E4:1.5 D4:0.5 D4:2 | "
            "E4 E4 F#4 D4 E4 F#4:0.5 G4:0.5 F#4 D4 E4 F#4:0.5 G4:0.5 F#4 E4 D4 E4 A3:2 | "
            "F#4 F#4 G4 A4 A4 G4 F#4 E4 D4 D4 E4 F#4 E4:1.5 D4:0.5 D4:3 R" },
        // American folk melody, 1829.
        { QStringLiteral("New Britain"), 84, 0,
            "D4 G4:2 B4:0.5 G4:0.5 B4:2 A4 G4:2 E4 D4:2 D4 | G4:2 B4:0.5 G4:0.5 B4:2 A4 D5:3 D5:2 | "
            "B4 D5:1.5 B4:0.5 D5:0.5 B4:0.5 G4:2 D4 E4:1.5 G4:0.5 G4:0.5 E4:0.5 D4:2 D4 | "
            "G4:2 B4:0.5 G4:0.5 B4:2 A4 G4:3 R" },
    };
    return tunes;
}
