#pragma once

#include "display/DisplayLabel.h"

#include <QImage>
#include <QObject>
#include <QPointF>

#include <array>
#include <vector>

// The labels of the display area: titles lbt(0..3), verse-line pieces Lbw(1..lineCount)
// and verse numbers lbj(1..numCount), plus background and banner. Index 0 of the line and
// number arrays is the hidden template new elements are copied from. The arrays only grow,
// so records are reused from one layout to the next.
//
// The model holds no widget: the display area and the second screen paint the same model,
// each at its own scale. Whoever edits records calls notifyChanged() once when done; the
// views repaint on changed().
class LabelModel : public QObject {
    Q_OBJECT

public:
    static constexpr int titleSlots = 4;

    explicit LabelModel(QObject *parent = nullptr);

    // Element n of the line / number array, created from the template when the array is
    // not yet that long. The element keeps whatever it held from an earlier layout.
    DisplayLabel &line(int n);
    DisplayLabel &number(int n);

    // Hides Lbw(1..) and lbj(1..) and sets both counts to 0 (titles untouched).
    void hideLinesAndNumbers();
    // Hides everything the passage shows: the four titles, the lines and the numbers.
    void hidePassage();

    // The label at `pos` (twips), topmost first: numbers, then lines, then titles, then
    // the banner. Only visible labels in use count.
    LabelRef hitTest(QPointF pos) const;
    // The record behind a reference; null for None or an index out of use.
    const DisplayLabel *label(LabelRef ref) const;
    DisplayLabel *label(LabelRef ref);

    quint64 revision() const { return m_revision; }
    void notifyChanged();
    // Every label of the passage moved by the same whole number of pixels (positive:
    // down) and nothing else changed, so a view may move its pixels instead of
    // repainting everything.
    void notifyScrolled(int dyPixels);

    std::array<DisplayLabel, titleSlots> titles;
    std::vector<DisplayLabel> lines { DisplayLabel {} };
    std::vector<DisplayLabel> numbers { DisplayLabel {} };
    int lineCount = 0;
    int numCount = 0;

    QColor background = Qt::white;
    QImage backgroundImage; // stretched over the display area when not null
    DisplayLabel banner; // the banner annotation; hidden until that feature shows it

signals:
    void changed();
    void scrolled(int dyPixels);

private:
    quint64 m_revision = 0;
};
