#pragma once

#include <QString>

// The names one edition's installation uses: the files it copies, the folder it suggests
// and the marker that records where it went. Fixed when the installer is built.
struct EditionNames {
    QString databaseFile; // in the distribution and the installed folder
    QString programName; // the installed program file, the default folder and the menu entry
    QString markerFile; // in the user's configuration folder: one line, the installed folder
    bool copyAudio = false; // the verse recordings ("bible" folder) are installed

    static EditionNames silent();
    static EditionNames voiced();
    static EditionNames ofThisBuild();
};
