#pragma once

#include <QSizeF>
#include <QString>

// Measures text the way an auto-sized label would size itself, in twips. The layout asks
// for the cell of one full-width character ("测") in the verse font and for the size of
// short captions (verse numbers, titles).
class CellMetrics {
public:
    virtual ~CellMetrics() = default;

    // Width and height of one full-width character at `pointSize`.
    virtual QSizeF cell(const QString &family, double pointSize) = 0;
    // Width and height of `caption` as one line at `pointSize`.
    virtual QSizeF text(const QString &family, double pointSize, const QString &caption) = 0;
};
