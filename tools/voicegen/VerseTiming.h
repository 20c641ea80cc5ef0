#pragma once

#include <QString>

// Where one verse sits in its chapter's recording, in seconds from the start.
struct VerseTiming {
    int serial = 0;
    QString soundName;
    double start = 0;
    double end = 0;
    double preEnd = 0; // where continuous reading starts when this verse begins a passage
};
