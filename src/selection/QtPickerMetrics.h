#pragma once

#include "selection/PickerMetrics.h"

#include <QFontMetricsF>
#include <QHash>

// PickerMetrics from an installed font, rounded up to whole pixels as a label occupies
// whole pixels. Each caption is measured once.
class QtPickerMetrics : public PickerMetrics {
public:
    // The platform's default font at 9 points: the picker's labels.
    static QFont defaultFont();

    explicit QtPickerMetrics(const QFont &font = defaultFont());

    QSizeF size(const QString &caption) override;
    QFont font() const override { return m_font; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    QHash<QString, QSizeF> m_sizes;
};
