#pragma once

#include <QString>

#include <exception>

class Script;

// What went wrong, for a message in the script of the run: the program's own words are
// converted, the name of a file is kept as it is on disk.
QString errorText(const std::exception &error, const Script &script);
