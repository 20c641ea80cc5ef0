#pragma once

#include "display/CellMetrics.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>
#include <vector>

// CellMetrics from the installed fonts. Sizes are rounded up to whole pixels, as an
// auto-sized label occupies whole pixels, then converted to twips. Metrics are cached per
// (family, size); captions of a few characters (the verse numbers) are cached too, so a
// layout measures each size and each number once.
class QtCellMetrics : public CellMetrics {
public:
    QSizeF cell(const QString &family, double pointSize) override;
    QSizeF text(const QString &family, double pointSize, const QString &caption) override;
    double advance(const QString &family, double pointSize, QStringView text) override;

private:
    struct Entry {
        explicit Entry(const QFontMetricsF &metrics)
            : metrics(metrics)
        {
        }
        QFontMetricsF metrics;
        QSizeF cell;
        QHash<QString, double> captionWidths;
        // Advances (pixels) of single characters: the Latin ones by code, others hashed.
        std::vector<double> latinAdvances;
        QHash<char16_t, double> otherAdvances;
    };

    Entry &entry(const QString &family, double pointSize);

    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QString m_lastKey;
    QString m_lastFamily;
    double m_lastSize = -1;
    Entry *m_last = nullptr;
};
