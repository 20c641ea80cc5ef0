#pragma once

#include "VerseTiming.h"

#include <QString>

#include <vector>

// The verse timing handed to the database builder: one verse a line,
// serial TAB soundname TAB soundstart TAB soundend TAB preend, seconds to the millisecond.
namespace timingfile {

QString formatLine(const VerseTiming &timing);

// Writes the whole file or nothing; returns an empty string on success.
QString write(const QString &path, const std::vector<VerseTiming> &timings);

} // namespace timingfile
