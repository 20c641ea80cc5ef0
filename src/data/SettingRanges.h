#pragma once

#include "data/Settings.h"

#include <QVariant>

#include <utility>
#include <vector>

// The ranges of the settings the settings dialog owns: the four margins in percent of
// the display area and the scroll period value. A row edited by hand or written by a
// faulty tool is brought back into them when it is read.
namespace settingranges {

constexpr int verticalMarginMax = 20; // `up`, `down`
constexpr int horizontalMarginMax = 33; // `left`, `right`
constexpr int verticalPairLimit = 66; // up + down
constexpr int horizontalPairLimit = 33; // left + right
constexpr int playtimeMin = 2;
constexpr int playtimeMax = 40;

struct Margins {
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
};

// Each margin into its range; a pair over its limit loses from its second member
// (down, right), as if the first had just been moved.
Margins clamped(Margins margins);
int clampedPlaytime(int playtime);

Margins storedMargins(const Settings &settings);

// The fields whose stored values lie outside their ranges, with the values they get.
std::vector<std::pair<Settings::Key, QVariant>> corrections(const Settings &settings);

} // namespace settingranges
