#pragma once

#include <QString>

#include <array>
#include <vector>

constexpr int verseGroupCount = 4;

// The assembled passage: what ShowPassage builds from the shown verse groups and the
// layout lays out. Title slots number the shown groups from 0 in group order.
struct Passage {
    int titleCount = 0;

    // Per title slot t (0 .. titleCount-1).
    std::array<QString, verseGroupCount> titleCaption; // caption of lbt(t)
    std::array<std::vector<QString>, verseGroupCount> verseText; // trimmed verse texts
    std::array<std::vector<QString>, verseGroupCount> verseNumText; // verse numbers as text
    std::array<int, verseGroupCount> titleLastIndex {}; // number of verses - 1
    std::array<int, verseGroupCount> titleTextLen {}; // sum of (text length + 1)
    std::array<int, verseGroupCount> groupOfTitle {};

    // Per verse group g (0..3).
    std::array<int, verseGroupCount> titleOfGroup {};
    std::array<bool, verseGroupCount> groupShown {};
    std::array<QString, verseGroupCount> groupRef;
    std::array<QString, verseGroupCount> groupText;
    std::array<QString, verseGroupCount> groupCopyText;
    std::array<QString, verseGroupCount> groupCopyLines;
    std::array<int, verseGroupCount> groupFirstRow {};
    std::array<int, verseGroupCount> groupLastIndex {};
    std::array<QString, verseGroupCount> groupSoundName;
    std::array<double, verseGroupCount> groupSoundStart {};
    std::array<double, verseGroupCount> groupSoundEnd {};
    std::array<float, verseGroupCount> groupPreEnd {};
    // verseSoundStart[g][k]: start of verse k of the range; element [span] is a sentinel
    // 100 s after the last verse's start.
    std::array<std::vector<float>, verseGroupCount> verseSoundStart;
    std::array<bool, verseGroupCount> groupHasAudio {};
};
