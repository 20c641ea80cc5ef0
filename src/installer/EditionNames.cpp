/*
 * Holds two fixed sets of names and lets PELINST_SILENT_EDITION choose one at compile time; only
 * the voiced set asks for the recordings.
 */
#include "installer/EditionNames.h"

EditionNames EditionNames::silent()
{
    return { QStringLiteral("bibleNosound.dat"), QStringLiteral("Sorvel无声版"),
        QStringLiteral("biblesetupdirNosound.txt"), false };
}

EditionNames EditionNames::voiced()
{
    return { QStringLiteral("bible.dat"), QStringLiteral("Sorvel"), QStringLiteral("biblesetupdir.txt"), true };
}

EditionNames EditionNames::ofThisBuild()
{
    return PELINST_SILENT_EDITION ? silent() : voiced();
}
