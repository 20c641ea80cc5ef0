#pragma once

#include "display/CellMetrics.h"

// Font-free metrics with round numbers, so a test can follow the layout by hand: a cell is
// `widthPerPoint` x `heightPerPoint` twips per point; in captions a character below U+0100
// (digits) takes half a cell, anything else a whole one.
class FixedCellMetrics : public CellMetrics {
public:
    explicit FixedCellMetrics(double widthPerPoint = 20, double heightPerPoint = 30)
        : m_widthPerPoint(widthPerPoint)
        , m_heightPerPoint(heightPerPoint)
    {
    }

    QSizeF cell(const QString &, double pointSize) override
    {
        return { pointSize * m_widthPerPoint, pointSize * m_heightPerPoint };
    }

    QSizeF text(const QString &, double pointSize, const QString &caption) override
    {
        double cells = 0;
        for (QChar c : caption)
            cells += c.unicode() < 0x100 ? 0.5 : 1.0;
        return { cells * pointSize * m_widthPerPoint, pointSize * m_heightPerPoint };
    }

private:
    double m_widthPerPoint;
    double m_heightPerPoint;
};
