#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Measures the picker's captions the way an auto-sized label sizes itself, in twips.
// The picker's positions follow the measured widths; a test measures with round numbers.
class PickerMetrics {
public:
    virtual ~PickerMetrics() = default;

    // Width and height of `caption` as one line in the picker's font.
    virtual QSizeF size(const QString &caption) = 0;
    // The font the captions are painted in.
    virtual QFont font() const = 0;
};
