#pragma once

#include "display/DisplayLabel.h"
#include "display/HighlightStyle.h"

#include <QImage>
#include <QObject>
#include <QPointF>

#include <array>
#include <optional>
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
// each at its own scale.
//
// The model is the one owner of its records: everyone reads them, nobody outside writes
// them. Every change goes through an operation that reports itself once, saying what kind
// of change it was (the views repaint, or shift their pixels, on changed()):
// - scrollBy() and setPassageTops() move the passage (Scroll, or Layout when something
//   else changed since the last move);
// - a Placement is the layout's session: it places labels and reports Layout when it ends;
// - a Restyle is the reading highlight's session: it colours verses and reports Style when
//   it ends;
// - setBackground(), setBanner(), setPenCanvasShown(), hidePassage().
//
// Layers, bottom to top: background colour, background picture, passage labels (titles,
// lines, numbers), banner, pen canvas. Only the passage labels move when the passage
// scrolls; the others stay where they are (see fixedLayerShown()).
class LabelModel : public QObject {
    Q_OBJECT

public:
    static constexpr int titleSlots = 4;

    explicit LabelModel(QObject *parent = nullptr);

    const std::array<DisplayLabel, titleSlots> &titles() const { return m_titles; }
    // Every element made so far, the template at 0 included; the ones in use are
    // 1..lineCount() and 1..numCount().
    const std::vector<DisplayLabel> &lines() const { return m_lines; }
    const std::vector<DisplayLabel> &numbers() const { return m_numbers; }
    const DisplayLabel &line(int n) const { return m_lines.at(n); }
    const DisplayLabel &number(int n) const { return m_numbers.at(n); }
    int lineCount() const { return m_lineCount; }
    int numCount() const { return m_numCount; }
    const QColor &background() const { return m_background; }
    const QImage &backgroundImage() const { return m_backgroundImage; } // stretched when not null
    const BannerLayer &banner() const { return m_banner; }
    bool penCanvasShown() const { return m_penCanvasShown; } // the pen canvas holds ink and is shown

    // The label at `pos` (twips), topmost first: numbers, then lines, then titles, then
    // the banner. Only visible labels in use count.
    LabelRef hitTest(QPointF pos) const;
    // The record behind a reference; null for None or an index out of use.
    const DisplayLabel *label(LabelRef ref) const;

    quint64 revision() const { return m_revision; }

    // A layer that stays put while the passage scrolls has something to show, so moving
    // the passage's pixels would move it too.
    bool fixedLayerShown() const { return !m_backgroundImage.isNull() || m_banner.shown || m_penCanvasShown; }

    // Every label of the passage in use moves by dy twips (positive: down).
    void scrollBy(double dy);
    // The passage labels in use stand at their base tops less `offset`; `scrolledBy` is how
    // far that moved them when nothing else changed since the last move (a Scroll),
    // nothing when a full repaint is due (a Layout).
    void setPassageTops(const std::array<double, titleSlots> &titleTops, const std::vector<double> &lineTops,
        const std::vector<double> &numberTops, double offset, std::optional<double> scrolledBy);
    // Hides everything the passage shows: the four titles, the lines and the numbers.
    void hidePassage();
    void setBackground(const QColor &color, const QImage &image);
    // The banner laid out anew (or hidden); reports a style change (the passage stays).
    void setBanner(const BannerLayer &banner);
    void setPenCanvasShown(bool shown);

    // The layout's session: labels placed through it; Layout is reported when it ends.
    class Placement {
    public:
        explicit Placement(LabelModel &model);
        ~Placement();
        Placement(const Placement &) = delete;
        Placement &operator=(const Placement &) = delete;

        // Element n of the line / number array, created from the template when the array
        // is not yet that long. It keeps whatever it held from an earlier layout.
        DisplayLabel &line(int n);
        DisplayLabel &number(int n);
        DisplayLabel &title(int t) { return m_model.m_titles[t]; }
        // Hides Lbw(1..) and lbj(1..) and sets both counts to 0 (titles untouched).
        void hideLinesAndNumbers() { m_model.hideLinesAndNumbers(); }
        void setCounts(int lineCount, int numCount);
        // Moves the passage labels in use by dy without a report of its own.
        void shift(double dy) { m_model.shiftPassage(dy); }
        const LabelModel &model() const { return m_model; }

    private:
        LabelModel &m_model;
    };

    // The reading highlight's session: Style is reported when it ends.
    class Restyle {
    public:
        explicit Restyle(LabelModel &model)
            : m_model(model)
        {
        }
        ~Restyle() { m_model.notify({ LabelChange::Kind::Style, 0 }); }
        Restyle(const Restyle &) = delete;
        Restyle &operator=(const Restyle &) = delete;

        // Every line in use gets the normal style; no number is bold.
        void clearAll(const QColor &normalColor);
        // Lines first..last (clamped to the lines in use) in the style's highlight, or
        // plain (normal colour, upright, not underlined) when `plain`.
        void paintLines(int first, int last, const HighlightStyle &style, bool plain = false);
        // Number label n (when in use) bold or not.
        void setNumberBold(int n, bool bold);
        const LabelModel &model() const { return m_model; }

    private:
        LabelModel &m_model;
    };

    // `next` is how these labels may soon be laid out (the passage in a font the operator
    // is about to choose): the surfaces that paint this model prepare what painting that
    // would take. Nothing here changes.
    void announce(const LabelModel &next) { emit upcoming(next); }

signals:
    void changed(const LabelChange &change);
    void upcoming(const LabelModel &next);

private:
    void notify(const LabelChange &change);
    void hideLinesAndNumbers();
    void shiftPassage(double dy);

    std::array<DisplayLabel, titleSlots> m_titles;
    std::vector<DisplayLabel> m_lines { DisplayLabel {} };
    std::vector<DisplayLabel> m_numbers { DisplayLabel {} };
    int m_lineCount = 0;
    int m_numCount = 0;
    QColor m_background = Qt::white;
    QImage m_backgroundImage;
    BannerLayer m_banner;
    bool m_penCanvasShown = false;
    quint64 m_revision = 0;
};
