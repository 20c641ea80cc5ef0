#pragma once

#include "display/CellMetrics.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>

// CellMetrics from the installed fonts. Sizes are rounded up to whole pixels, as an
// auto-sized label occupies whole pixels, then converted to twips. Metrics are cached per
// (family, size); captions of a few characters (the verse numbers) are cached too, so a
// layout measures each size and each number once.
class QtCellMetrics : public CellMetrics {
public:
    QSizeF cell(const QString &family, double pointSize) override;
    QSizeF text(const QString &family, double pointSize, const QString &caption) override;

private:
    struct Entry {
        explicit Entry(const QFontMetricsF &metrics)
            : metrics(metrics)
        {
        }
        QFontMetricsF metrics;
        QSizeF cell;
        QHash<QString, double> captionWidths;
    };

    Entry &entry(const QString &family, double pointSize);

    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QString m_lastKey;
    Entry *m_last = nullptr;
};
