#pragma once

#include "display/DisplayLabel.h"

#include <QImage>
#include <QObject>
#include <QPointF>

#include <array>
#include <vector>

// The banner annotation: a line of text centred in the text area's width over a band
// along the bottom of the display area. `text` spans the text area (left margin, text
// width); `captionWidth` is what its caption takes at the model's scale, so every surface
// can centre it at its own scale.
struct BannerLayer {
    DisplayLabel text;
    double captionWidth = 0;
    QRectF band; // twips
    QColor bandColor = Qt::darkBlue;
    bool shown = false;
};

// What kind of change a view repaints for.
struct LabelChange {
    enum class Kind { Layout, Style, Scroll };
    Kind kind = Kind::Layout;
    double dyTwips = 0; // Scroll: how far every passage label moved (positive: down)
};

// The labels of the display area: titles lbt(0..3), verse-line pieces Lbw(1..lineCount)
// and verse numbers lbj(1..numCount), plus background and banner. Index 0 of the line and
// number arrays is the hidden template new elements are copied from. The arrays only grow,
// so records are reused from one layout to the next.
//
// The model holds no widget: the display area and the second screen paint the same model,
// each at its own scale. Whoever edits records reports once when done, saying what kind of
// change it was; the views repaint (or shift their pixels) on changed().
//
// Layers, bottom to top: background colour, background picture, passage labels (titles,
// lines, numbers), banner, pen canvas. Only the passage labels move when the passage
// scrolls; the others stay where they are (see fixedLayerShown()).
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
    // Labels were placed anew (a layout, a hidden passage, a resize).
    void notifyLayoutChanged();
    // Colours, fonts or styles changed; nothing moved.
    void notifyStyleChanged();
    // Every label of the passage moved by dyTwips (positive: down) and nothing else
    // changed, so a view may move its pixels instead of repainting everything.
    void notifyScrolled(double dyTwips);

    // A layer that stays put while the passage scrolls has something to show, so moving
    // the passage's pixels would move it too.
    bool fixedLayerShown() const { return !backgroundImage.isNull() || m_banner.shown || penCanvasShown; }

    // The banner laid out anew (or hidden); reports a style change (the passage stays).
    void setBanner(const BannerLayer &banner);
    const BannerLayer &banner() const { return m_banner; }

    std::array<DisplayLabel, titleSlots> titles;
    std::vector<DisplayLabel> lines { DisplayLabel {} };
    std::vector<DisplayLabel> numbers { DisplayLabel {} };
    int lineCount = 0;
    int numCount = 0;

    QColor background = Qt::white;
    QImage backgroundImage; // stretched over the display area when not null
    bool penCanvasShown = false; // the pen canvas holds ink and is shown

signals:
    void changed(const LabelChange &change);

private:
    BannerLayer m_banner;
    quint64 m_revision = 0;
};
