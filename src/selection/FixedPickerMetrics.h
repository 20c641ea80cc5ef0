#pragma once

#include "selection/PickerMetrics.h"

// Font-free metrics with round numbers, so a test can follow the picker's layout by hand:
// a character below U+0100 (digits, blanks) is 90 twips wide, anything else 180 (the
// full-width characters of a 9-point font); every caption is 180 high.
class FixedPickerMetrics : public PickerMetrics {
public:
    static constexpr double narrow = 90;
    static constexpr double wide = 180;
    static constexpr double height = 180;

    QSizeF size(const QString &caption) override
    {
        double width = 0;
        for (QChar c : caption)
            width += c.unicode() < 0x100 ? narrow : wide;
        return { width, height };
    }

    QFont font() const override { return QFont(); }
};
