#pragma once

#include "display/Passage.h"

#include <QtGlobal>

#include <array>
#include <vector>

// What the layout records about the labels it placed, read by scrolling, the reading
// highlight and the second screen. Valid until the next layout; the vectors grow with the
// passage, so any number of verses, numbers and pieces can be recorded.
struct LayoutState {
    // Per verse group g and verse k of its range: first and last Lbw index of its text
    // (last < first when the verse has no text).
    std::array<std::vector<int>, verseGroupCount> verseFirstLine;
    std::array<std::vector<int>, verseGroupCount> verseLastLine;
    // Per verse group g and verse k: index of its number label lbj.
    std::array<std::vector<int>, verseGroupCount> verseNumberLabel;
    // Per number label lbj(n), n = 1..numCount (element 0 unused): its verse's Lbw range.
    std::vector<int> labelFirstLine;
    std::vector<int> labelLastLine;
    // Per title slot: last Lbw index of its text.
    std::array<int, verseGroupCount> titleLastLine {};

    double lrcLabelTop = 0; // Top of lbj(lrcLast) when the last layout began
    double autoFontSize = 16.0; // last automatic size / fontScale
    bool keepEndVisible = false; // the next layout brings the last line into view

    // Reading scroll.
    double scrollOffset = 0;
    std::array<double, verseGroupCount> titleTop0 {};
    std::vector<double> lineTop0; // [n], n = 1..lineCount
    std::vector<double> numTop0; // [n], n = 1..numCount
    bool readScrollNeeded = false;
    qint64 readScrollSpan = 0;
    double readScrollDuration = 1.0;
};
