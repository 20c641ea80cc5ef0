#include "display/DisplayLayout.h"
#include "display/VerseSizes.h"

#include "display/CellMetrics.h"
#include "display/LabelModel.h"
#include "display/LatinBreaker.h"
#include "display/LayoutState.h"
#include "display/LineBreaker.h"
#include "display/Passage.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int largestSizeIndex = 16;
constexpr int largestAutomaticSize = 36;
constexpr int smallestAutomaticSize = 6;
constexpr double numberSizeRatio = 1.4;
constexpr double latinCellsPerLetter = 0.5;

// Verses of slot t, never more than the passage actually holds.
int verseCountOf(const Passage &passage, int t)
{
    return std::clamp(passage.titleLastIndex[t] + 1, 0, int(passage.verseText[t].size()));
}

// At least one cell per line, so a text area narrower than a character still makes
// progress (one character per line).
int perLineFor(double textWidth, double cellWidth)
{
    return int(std::clamp(std::floor(textWidth / cellWidth), 1.0, 1.0e8));
}

double scaleOf(const LayoutSettings &settings)
{
    return settings.fontScale > 0 ? settings.fontScale : 1.0;
}

// The whole points a size of the size list shows at the display's scale.
int paintedSize(double listedSize, double scale)
{
    return std::max(1, qRound(listedSize * scale));
}

void setStyle(DisplayLabel &label, const QString &family, double pointSize, const QColor &color)
{
    label.fontFamily = family;
    label.pointSize = pointSize;
    label.color = color;
    label.bold = false;
    label.italic = false;
    label.underline = false;
}

} // namespace

DisplayLayout::DisplayLayout(LabelModel &model, LayoutState &state, CellMetrics &metrics, Scrolling &scrolling)
    : m_model(model)
    , m_state(state)
    , m_metrics(metrics)
    , m_scrolling(scrolling)
{
}

double DisplayLayout::spacingFactor(int spacingIndex)
{
    return std::clamp(spacingIndex, 0, 10) / 10.0 + 1.0;
}

bool DisplayLayout::marginHoldsACell(const TextArea &area, int perLine, double cellWidth)
{
    return qRound(area.leftMargin) + (perLine + 1) * cellWidth <= area.innerWidth;
}

DisplayLayout::Grid DisplayLayout::gridAt(int pointSize, const TextArea &area, const LayoutSettings &settings)
{
    Grid grid;
    grid.cell = m_metrics.cell(settings.verseFont, pointSize);
    grid.cellWidth = std::max(grid.cell.width(), 1.0);
    grid.perLine = perLineFor(area.textWidth, grid.cellWidth);
    grid.lineHeight = std::max(1, qRound(std::floor(grid.cell.height()) * spacingFactor(settings.spacingIndex)));
    grid.canHang = marginHoldsACell(area, grid.perLine, grid.cellWidth);
    return grid;
}

// Starts from the size at which n title lines and c cells exactly fill the text area and
// steps down one point until the passage fits. Each size is tried on the grid the layout
// would then use (the scaled size rounded to whole points, cells of whole pixels) and its
// lines are counted as the pieces will be cut, so the size chosen really fits.
int DisplayLayout::automaticSize(const Passage &passage, const TextArea &area, const LayoutSettings &settings)
{
    const int titleCount = std::clamp(passage.titleCount, 0, verseGroupCount);
    const double n = titleCount;
    double c = 0;
    for (int t = 0; t < titleCount; ++t)
        c += passage.titleTextLen[t];
    const double e = spacingFactor(settings.spacingIndex);
    const double scale = scaleOf(settings);
    const double W = area.textWidth;
    const double H = area.textHeight;

    for (int t = 0; t < titleCount; ++t) {
        // A Latin letter takes about half a cell; a translation alone has no Chinese.
        if (passage.titleLanguage[t] == PassageLanguage::Translation)
            c -= passage.titleTextLen[t];
        c += latinCellsPerLetter * passage.secondTextLen[t];
    }

    double s = 0;
    if (W > 0 && H > 0 && c > 0)
        s = W * (std::sqrt((n * e) * (n * e) + 4 * c * e * H / W) - n * e) / (2 * c * e);
    else if (W > 0 && H > 0 && n > 0)
        s = H / (n * e);
    int size = int(std::min(s / 20, 10000.0));
    if (size < smallestAutomaticSize)
        size = smallestAutomaticSize;
    const int g = std::min(qRound((size - 2) / scale), largestAutomaticSize - 2);
    // Never below 6 points x fontScale, also when the estimate is scaled below it.
    int fs = std::max(g + 2, smallestAutomaticSize);

    while (fs >= 0) {
        const int painted = paintedSize(fs, scale);
        const Grid grid = gridAt(painted, area, settings);
        if (std::floor(H / grid.lineHeight) >= flow(passage, area, settings, painted, grid, nullptr).lines)
            break;
        if (fs <= smallestAutomaticSize)
            break;
        --fs;
    }

    fs = paintedSize(fs, scale);
    m_state.autoFontSize = fs / scale;
    return fs;
}

LayoutResult DisplayLayout::PTsw(
    const Passage &passage, const TextArea &area, const LayoutSettings &settings, const ReadingState &reading)
{
    LayoutResult result;
    if (passage.titleCount < 1)
        return result;
    const int titleCount = std::min(passage.titleCount, verseGroupCount);
    // Layout is reported once, when the labels are placed.
    LabelModel::Placement labels(m_model);

    if (reading.lrcLast > 0 && reading.lrcLast < int(m_model.numbers().size()))
        m_state.lrcLabelTop = m_model.numbers()[reading.lrcLast].top;

    labels.hideLinesAndNumbers();

    const int sizeIndex = std::clamp(settings.sizeIndex, 0, largestSizeIndex);
    const int fs = sizeIndex > 0 ? paintedSize(verseSizePoints(sizeIndex), scaleOf(settings))
                                 : automaticSize(passage, area, settings);
    const Grid grid = gridAt(fs, area, settings);
    result.fontSize = fs;
    result.perLine = grid.perLine;
    result.lineHeight = grid.lineHeight;

    // New elements copy the templates, so they carry the current fonts and colours.
    setStyle(labels.line(0), settings.verseFont, fs, settings.verseColor);
    setStyle(labels.number(0), settings.verseFont, fs / numberSizeRatio, settings.numberColor);
    for (int t = titleCount; t < LabelModel::titleSlots; ++t)
        labels.title(t).visible = false;

    const Flow counts = flow(passage, area, settings, fs, grid, &labels);
    const int lineCount = counts.lineCount;
    const int numCount = counts.numCount;
    labels.setCounts(lineCount, numCount);

    if (!reading.t1Running && !reading.t2Running && reading.manualLrc && reading.keepManualLrc)
        result.startHandLrcRestore = true;

    const bool readingScroll = sizeIndex > 0 && reading.playGroup >= 0 && reading.playGroup < verseGroupCount
        && passage.groupShown[reading.playGroup] && passage.groupHasAudio[reading.playGroup]
        && (reading.t1Running || reading.t2Running || reading.continuousReading);
    if (readingScroll) {
        prepareReadingScroll(labels, passage, area, reading, result);
    } else {
        // The base positions of an earlier reading scroll belong to labels that have just
        // been placed anew: following them would throw the passage off the screen.
        m_state.readScrollNeeded = false;
    }
    if (!readingScroll && m_state.keepEndVisible && lineCount > 0) {
        const double bottom = m_model.lines()[lineCount].bottom();
        if (bottom > area.topMargin + area.textHeight)
            m_scrolling.ShiftLabels(area.topMargin + area.textHeight - bottom);
    }

    for (int i = 1; i <= lineCount; ++i)
        labels.line(i).visible = true;
    for (int i = 1; i <= numCount; ++i)
        labels.number(i).visible = true;

    result.laidOut = true;
    return result;
}

const std::vector<LatinBreaker::Piece> &DisplayLayout::cutLatin(const LatinKey &key, const LatinBreaker &breaker)
{
    constexpr int largestCache = 20000;
    auto found = m_latinCuts.constFind(key);
    if (found != m_latinCuts.constEnd())
        return found.value();
    if (m_latinCuts.size() >= largestCache)
        m_latinCuts.clear();
    return m_latinCuts.insert(key, breaker.cut(key.text, double(key.firstRoom))).value();
}

std::vector<DisplayLayout::MeasuredFont> DisplayLayout::automaticSizeFonts(const LayoutSettings &settings)
{
    std::vector<MeasuredFont> fonts;
    const double scale = scaleOf(settings);
    for (int listed = largestAutomaticSize; listed >= smallestAutomaticSize; --listed) {
        const int painted = paintedSize(listed, scale);
        fonts.push_back({ settings.verseFont, double(painted) });
        fonts.push_back({ settings.verseFont, painted / numberSizeRatio });
        if (settings.titleFont != settings.verseFont)
            fonts.push_back({ settings.titleFont, double(painted) });
        fonts.push_back({ settings.latinFont, double(latinSize(painted, settings)), true });
    }
    return fonts;
}

int DisplayLayout::latinSize(int fs, const LayoutSettings &settings)
{
    return std::max(1, qRound(fs * settings.latinScale));
}

// Titles, numbers and line pieces in reading order: a title line per slot, its first
// verse one cell in. Chinese text is cut on the grid of character cells; a translation's
// text at word boundaries in its own font. With both languages each Chinese verse is
// followed by the translation's verse on lines of its own. Without `labels` the lines
// are only counted.
DisplayLayout::Flow DisplayLayout::flow(const Passage &passage, const TextArea &area, const LayoutSettings &settings,
    int fs, const Grid &grid, LabelModel::Placement *labels)
{
    const int titleCount = std::clamp(passage.titleCount, 0, verseGroupCount);
    const double L = qRound(area.leftMargin);
    const double w = grid.cellWidth;
    const int perLine = grid.perLine;
    const int lineH = grid.lineHeight;
    const double numberSize = fs / numberSizeRatio;
    const LineBreaker breaker(perLine, settings.lineBreakRules, grid.canHang);
    const int latinPoints = latinSize(fs, settings);
    const QString &latinFont = settings.latinFont;
    const double lineWidth = std::floor(perLine * w);
    const LatinBreaker latin(lineWidth,
        [this, &latinFont, latinPoints](QStringView text) { return m_metrics.advance(latinFont, latinPoints, text); });
    const double lineRight = L + perLine * w;
    const QSizeF latinBox = m_metrics.text(latinFont, latinPoints, QStringLiteral(" "));

    if (labels) {
        m_state.labelFirstLine.assign(1, 0);
        m_state.labelLastLine.assign(1, 0);
        for (int g = 0; g < verseGroupCount; ++g) {
            m_state.verseFirstLine[g].clear();
            m_state.verseLastLine[g].clear();
            m_state.verseNumberLabel[g].clear();
        }
        m_state.titleLastLine.fill(0);
    }

    Flow counts;
    double top = area.topMargin - lineH;
    double x = L;
    int room = 0;
    auto newLine = [&] {
        top += lineH;
        x = L;
        room = perLine;
        ++counts.lines;
    };
    auto addPiece = [&](const QString &caption, bool isLatin, double width) {
        ++counts.lineCount;
        if (!labels)
            return;
        DisplayLabel &piece = labels->line(counts.lineCount);
        setStyle(piece, isLatin ? latinFont : settings.verseFont, isLatin ? latinPoints : fs, settings.verseColor);
        piece.caption = caption;
        piece.top = top;
        piece.left = x;
        piece.width = width;
        piece.height = isLatin ? latinBox.height() : grid.cell.height();
    };

    for (int t = 0; t < titleCount; ++t) {
        top += lineH;
        if (labels)
            placeTitle(*labels, t, passage, settings, fs, L, top);
        top += lineH;
        counts.lines += 2;

        const PassageLanguage language = passage.titleLanguage[t];
        const bool chinese = language != PassageLanguage::Translation;
        const bool second = language != PassageLanguage::Chinese;
        x = L + w;
        room = perLine - 1;
        const int g = std::clamp(passage.groupOfTitle[t], 0, verseGroupCount - 1);
        const int verses = verseCountOf(passage, t);
        if (labels) {
            m_state.verseFirstLine[g].assign(verses, 0);
            m_state.verseLastLine[g].assign(verses, 0);
            m_state.verseNumberLabel[g].assign(verses, 0);
        }

        for (int k = 0; k < verses; ++k) {
            const QString &text = passage.verseText[t][k];
            const auto &secondTexts = passage.secondText[t];
            const QString english = second && k < int(secondTexts.size()) ? secondTexts[k] : QString();
            if (room < 1 || (chinese && breaker.numberGoesDown(text, room)))
                newLine();

            // The number is right-aligned in its cell.
            ++counts.numCount;
            if (labels) {
                DisplayLabel &number = labels->number(counts.numCount);
                const auto &numberTexts = passage.verseNumText[t];
                number.caption = k < int(numberTexts.size()) ? numberTexts[k] : QString();
                const QSizeF numberBox = m_metrics.text(settings.verseFont, numberSize, number.caption);
                setStyle(number, settings.verseFont, numberSize, settings.numberColor);
                number.width = numberBox.width();
                number.height = numberBox.height();
                number.top = top;
                number.left = x + w - number.width;
                m_state.verseFirstLine[g][k] = counts.lineCount + 1;
                m_state.verseNumberLabel[g][k] = counts.numCount;
                m_state.labelFirstLine.push_back(counts.lineCount + 1);
            }
            x += w;
            room -= 1;

            // Cut the Chinese text into pieces; a piece is empty when the number took the
            // line's last cell.
            const int len = chinese ? int(text.size()) : 0;
            int p = 0;
            while (p < len) {
                const int rest = len - p;
                if (rest > room) {
                    const int taken = breaker.cut(text, p, room);
                    addPiece(text.mid(p, taken), false, taken * w);
                    p += taken;
                    if (p < len) {
                        newLine();
                    } else {
                        // The verse's last mark hangs in the margin: the line is full.
                        x += taken * w;
                        room = 0;
                    }
                } else {
                    addPiece(text.mid(p), false, rest * w);
                    x += rest * w;
                    room -= rest;
                    p = len;
                }
            }

            if (!english.isEmpty()) {
                // With both languages the translation starts a line of its own.
                if (chinese)
                    newLine();
                const LatinKey key { english, latinFont, latinPoints, qint64(std::floor(lineRight - x)),
                    qint64(lineWidth) };
                const std::vector<LatinBreaker::Piece> &pieces = cutLatin(key, latin);
                for (size_t i = 0; i < pieces.size(); ++i) {
                    if (i > 0)
                        newLine();
                    if (pieces[i].length > 0)
                        addPiece(english.mid(pieces[i].start, pieces[i].length), true, pieces[i].width);
                    x += pieces[i].width;
                }
                // The next Chinese verse starts a new line; the next translated verse
                // follows after a space.
                x += latinBox.width();
                room = chinese ? 0 : int(std::floor((lineRight - x) / w));
            }

            if (labels) {
                m_state.verseLastLine[g][k] = counts.lineCount;
                m_state.labelLastLine.push_back(counts.lineCount);
            }
        }
        if (labels)
            m_state.titleLastLine[t] = counts.lineCount;
    }
    return counts;
}

void DisplayLayout::placeTitle(LabelModel::Placement &labels, int slot, const Passage &passage,
    const LayoutSettings &settings, int fs, double left, double top)
{
    DisplayLabel &title = labels.title(slot);
    title.caption = passage.titleCaption[slot];
    setStyle(title, settings.titleFont, fs, settings.titleColor);
    const QSizeF box = m_metrics.text(settings.titleFont, fs, title.caption);
    title.width = box.width();
    title.height = box.height();
    title.left = left;
    title.top = top;
    title.visible = true;
}

// The played group's title goes to the top margin (15 % of the text height below it when
// the block is taller than the text area); a block taller than the text area then
// scrolls by its height less half the text height while the recording plays.
void DisplayLayout::prepareReadingScroll(LabelModel::Placement &labels, const Passage &passage, const TextArea &area,
    const ReadingState &reading, LayoutResult &result)
{
    const int m = passage.titleOfGroup[reading.playGroup];
    if (m < 0 || m >= passage.titleCount || m >= LabelModel::titleSlots)
        return;
    const DisplayLabel &title = m_model.titles()[m];
    const int lastLine = m_state.titleLastLine[m];
    const double blockBottom = lastLine >= 1 ? m_model.lines()[lastLine].bottom() : title.bottom();
    const qint64 block = qRound64(blockBottom - title.top);
    m_state.readScrollSpan = block;

    const double M = area.topMargin;
    const double H = area.textHeight;
    if (H + M - title.top - double(block) < 0 || title.top < M) {
        const double shift = title.top - M - (H < block ? 0.15 * H : 0.0);
        m_state.scrollOffset = shift;
        labels.shift(-shift);
    }
    for (int t = 0; t < LabelModel::titleSlots; ++t)
        m_state.titleTop0[t] = m_model.titles()[t].top;
    m_state.lineTop0.resize(m_model.lineCount() + 1);
    for (int i = 1; i <= m_model.lineCount(); ++i)
        m_state.lineTop0[i] = m_model.lines()[i].top;
    m_state.numTop0.resize(m_model.numCount() + 1);
    for (int i = 1; i <= m_model.numCount(); ++i)
        m_state.numTop0[i] = m_model.numbers()[i].top;

    if (H < block) {
        m_state.readScrollSpan = qRound64(block - 0.5 * H);
        m_state.readScrollNeeded = true;
        const double duration = passage.groupSoundEnd[reading.playGroup] - passage.groupSoundStart[reading.playGroup];
        m_state.readScrollDuration = duration != 0 ? duration : 1.0;
        const bool continuous = !reading.scrollByLrc && (reading.continuousReading || reading.t1Running);
        result.continuousScroll = continuous ? LayoutResult::Timer::Start : LayoutResult::Timer::Stop;
    } else {
        m_state.readScrollNeeded = false;
    }
}
