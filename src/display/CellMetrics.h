#pragma once

#include <QSizeF>
#include <QString>
#include <QStringView>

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
    // The sum of the advances of the characters of `text` (twips): what a run of Latin
    // letters takes at most, its kerning left out. Cheap enough to measure every word of
    // a long passage.
    virtual double advance(const QString &family, double pointSize, QStringView text)
    {
        return this->text(family, pointSize, text.toString()).width();
    }
};
