#pragma once

#include "display/LabelModel.h"
#include "display/LatinBreaker.h"

#include <QHash>

#include <QColor>
#include <QSizeF>
#include <QString>

#include <vector>

class CellMetrics;
class Scrolling;
struct LayoutState;
struct Passage;
struct TextArea;

// The text format the layout uses: the size, spacing and font selectors and the colours.
struct LayoutSettings {
    int sizeIndex = 0; // Cbwfsize.ListIndex: 0 = automatic, k = 1..16 shows 2k + 4
    int spacingIndex = 0; // Cbhj.ListIndex: factor = index / 10 + 1
    double fontScale = 1.0; // display width / 6400
    QString verseFont;
    QString titleFont;
    QColor verseColor = Qt::black;
    QColor titleColor = Qt::black;
    QColor numberColor = Qt::black;
    bool lineBreakRules = false; // no line starts with a closing mark (see LineBreaker)
    QString latinFont; // the second translation's font
    double latinScale = 0.9; // its size, as a share of the verse size
};

// The audio side's state the layout reads for the hand highlight and the reading scroll.
struct ReadingState {
    bool t1Running = false; // reading highlight follows the player
    bool t2Running = false; // delayed start armed
    bool continuousReading = false; // readingOff is False
    bool manualLrc = false; // hand highlight allowed
    bool keepManualLrc = true; // False only for the first layout of a new passage
    bool scrollByLrc = false; // scroll once per verse instead of continuously
    int playGroup = 0;
    int lrcLast = 0;
};

// What the layout asks of the timers it does not own.
struct LayoutResult {
    enum class Timer { Unchanged, Start, Stop };

    bool laidOut = false; // false when nothing is shown
    int fontSize = 0; // verse and title size in points (numbers: / 1.4)
    int perLine = 0; // cells per line
    int lineHeight = 0; // twips between lines
    bool startHandLrcRestore = false; // enable THLrc
    Timer continuousScroll = Timer::Unchanged; // Tsplay
    // After a layout that ran, keepManualLrc is True again (the caller stores it). Lines
    // come back in the normal verse style: whoever shows the reading highlight repaints it.
};

// PTsw: lays the passage out in the display area on a grid of equal character cells,
// choosing the font size, placing titles, numbers and line pieces, recording which labels
// belong to which verse and preparing the reading scroll.
class DisplayLayout {
public:
    DisplayLayout(LabelModel &model, LayoutState &state, CellMetrics &metrics, Scrolling &scrolling);

    LayoutResult PTsw(
        const Passage &passage, const TextArea &area, const LayoutSettings &settings, const ReadingState &reading);

    // The automatic size for the passage (points, scaled by fontScale); also sets
    // autoFontSize.
    int automaticSize(const Passage &passage, const TextArea &area, const LayoutSettings &settings);

    // A font the layout measures, at one size.
    struct MeasuredFont {
        QString family;
        double pointSize = 0;
        bool latin = false; // the translation's font, measured by its space
        friend bool operator==(const MeasuredFont &, const MeasuredFont &) = default;
    };
    // Every font and size a layout at the automatic size may measure (the verse, number
    // and title fonts and the translation's, at each size the automatic size can take),
    // the largest sizes first.
    static std::vector<MeasuredFont> automaticSizeFonts(const LayoutSettings &settings);

    static double spacingFactor(int spacingIndex);
    // The second translation's size (points) beside Chinese of `fs` points.
    static int latinSize(int fs, const LayoutSettings &settings);
    // Whether a closing mark fits in the right margin after the last cell of a line.
    static bool marginHoldsACell(const TextArea &area, int perLine, double cellWidth);

private:
    // The grid a verse size gives in the text area: the cell measured at exactly the size
    // the labels are painted with, cells per line and the line pitch.
    struct Grid {
        QSizeF cell;
        double cellWidth = 1;
        int perLine = 1;
        int lineHeight = 1;
        bool canHang = false;
    };
    Grid gridAt(int pointSize, const TextArea &area, const LayoutSettings &settings);

    struct Flow {
        int lines = 0; // lines taken, the title lines included
        int lineCount = 0; // Lbw pieces
        int numCount = 0; // lbj numbers
    };
    Flow flow(const Passage &passage, const TextArea &area, const LayoutSettings &settings, int fs, const Grid &grid,
        LabelModel::Placement *labels);

    void placeTitle(LabelModel::Placement &labels, int slot, const Passage &passage, const LayoutSettings &settings,
        int fs, double left, double top);
    void prepareReadingScroll(LabelModel::Placement &labels, const Passage &passage, const TextArea &area,
        const ReadingState &reading, LayoutResult &result);

    // Where a translation's verse was cut, by text, font, size and room: a layout of the
    // same passage again (another size tried, a resize back, the reading scroll) only
    // looks its pieces up.
    struct LatinKey {
        QString text;
        QString font;
        int points = 0;
        qint64 firstRoom = 0;
        qint64 lineWidth = 0;
        friend bool operator==(const LatinKey &, const LatinKey &) = default;
        friend size_t qHash(const LatinKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.points, key.firstRoom, key.lineWidth);
        }
    };
    const std::vector<LatinBreaker::Piece> &cutLatin(const LatinKey &key, const LatinBreaker &breaker);

    QHash<LatinKey, std::vector<LatinBreaker::Piece>> m_latinCuts;
    LabelModel &m_model;
    LayoutState &m_state;
    CellMetrics &m_metrics;
    Scrolling &m_scrolling;
};
