/*
 * Brings margins and play time into their allowed ranges. clamped() and clampedPlaytime() work on
 * plain values, and corrections() compares their results with the stored settings; nothing is
 * written here.
 */
#include "data/SettingRanges.h"

#include <QtGlobal>

namespace settingranges {

Margins clamped(Margins m)
{
    m.up = qBound(0, m.up, verticalMarginMax);
    m.down = qBound(0, m.down, verticalMarginMax);
    m.left = qBound(0, m.left, horizontalMarginMax);
    m.right = qBound(0, m.right, horizontalMarginMax);
    // The sums are checked after the single limits. The first of a pair keeps its value and the
    // second gives way: if up and down exceed the limit by 3, down loses 3.
    if (m.up + m.down > verticalPairLimit)
        m.down = verticalPairLimit - m.up;
    if (m.left + m.right > horizontalPairLimit)
        m.right = horizontalPairLimit - m.left;
    return m;
}

int clampedPlaytime(int playtime)
{
    return qBound(playtimeMin, playtime, playtimeMax);
}

Margins storedMargins(const Settings &settings)
{
    return { settings.integer(Settings::up), settings.integer(Settings::down), settings.integer(Settings::left),
        settings.integer(Settings::right) };
}

// Returns only the settings whose value must change, with the new value; an empty list means all
// were in range.
std::vector<std::pair<Settings::Key, QVariant>> corrections(const Settings &settings)
{
    std::vector<std::pair<Settings::Key, QVariant>> out;
    const Margins stored = storedMargins(settings);
    const Margins good = clamped(stored);
    const std::pair<Settings::Key, std::pair<int, int>> margins[] = {
        { Settings::up, { stored.up, good.up } },
        { Settings::down, { stored.down, good.down } },
        { Settings::left, { stored.left, good.left } },
        { Settings::right, { stored.right, good.right } },
    };
    for (const auto &[key, values] : margins) {
        if (values.first != values.second)
            out.emplace_back(key, values.second);
    }
    const int playtime = settings.integer(Settings::playtime);
    if (clampedPlaytime(playtime) != playtime)
        out.emplace_back(Settings::playtime, clampedPlaytime(playtime));
    return out;
}

} // namespace settingranges
