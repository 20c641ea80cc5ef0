#pragma once

#include <QString>

// One row of a verse table (bible / biblef).
struct VerseRecord {
    QString strjw;
    int chaptersn = 0;
    int versesn = 0;
    QString soundname;
    float soundstart = 0;
    float soundend = 0;
    float preend = 0;
};

// One row of a catalogue table (bibleid / bibleidf).
struct CatalogueRecord {
    QString fullname;
    QString shortname;
    QString py;
    int kindsn = 0;
    int chapterNumber = 0;
    int firstSN = 0;
    int verseNumber = 0;
};
