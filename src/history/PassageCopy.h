#pragma once

#include "display/Passage.h"

#include <QString>

#include <array>

// The four texts the "复制" menu puts on the clipboard, built from what ShowPassage
// prepared for each verse group; nothing is read from the database.
enum class CopyFormat {
    Text, // copyjw: the reference followed directly by the verse texts
    NumberedText, // copyjwj: heading, then each verse's number and text
    NumberedLines, // copyjwjh: the same, one line per verse, each line ending in CR LF
    Reference, // copyzj: the reference only
};

// The groups g = 0..3 that take part (show box checked and the group laid out), in
// order, joined with nothing in between.
QString passageCopyText(const Passage &passage, const std::array<bool, verseGroupCount> &showBoxes, CopyFormat format);
