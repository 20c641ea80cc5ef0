#pragma once

#include <QString>

#include <array>
#include <vector>

constexpr int verseGroupCount = 4;

// What a verse group shows: the Chinese text ("中文"), each Chinese verse followed by the
// same verse of the second translation ("对照"), or the second translation alone.
enum class PassageLanguage { Chinese = 0, Both = 1, Translation = 2 };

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
    // The second translation of slot t: what the slot shows, the translation's verse
    // texts (empty where it has none; no texts for a Chinese-only slot) and the sum of
    // (text length + 1) over them.
    std::array<PassageLanguage, verseGroupCount> titleLanguage {};
    std::array<std::vector<QString>, verseGroupCount> secondText;
    std::array<int, verseGroupCount> secondTextLen {};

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
