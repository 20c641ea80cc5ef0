/*
 * Lays out the picker's four nested levels in twips and tells which item lies under a point.
 * Building the book list resets every pick; after that each level is opened from an item of the
 * level before it, and its column starts at that item's right edge, not at the edge of the whole
 * column. Inner columns therefore lie over outer ones, and hit testing goes from the innermost
 * level outwards. Hiding a level hides all levels inside it, but their items stay stored, so
 * whether a column is shown has to be checked separately.
 */
#include "selection/PickerGeometry.h"

#include "data/BookCatalogue.h"
#include "data/Categories.h"
#include "selection/PickerMetrics.h"

#include <algorithm>

namespace {

// Inclusive and zero-based: books 0 to 38 form the first list, and the second must begin at the
// very next index.
constexpr int lastOldTestamentBook = 38;
constexpr int newTestamentOffset = 39;
constexpr double firstBookTop = 315;
constexpr double bookLeft = 120;
constexpr double bookPitch = 225;
constexpr double categoryGap = 100;
constexpr double bookColumnTop = 60;
constexpr double bookBottomMargin = 220;
constexpr double columnTop = 50;
constexpr double anchorShift = 45;
// The first number column takes 600 and each further one adds 500, so two columns are 1100 wide.
// Labels end at 495, just short of the next column's start.
constexpr double numberColumnStep = 500;
constexpr double numberColumnWidth = 600;
constexpr double numberRightEdge = 495;
// The same scheme for last verses: 880 for one column, 1560 for two. An item is 670 wide in a step
// of 680, which leaves 10 between neighbours.
constexpr double lastColumnStep = 680;
constexpr double lastColumnWidth = 880;
constexpr double lastItemWidth = 670;
constexpr double lastNumberOffset = 30;
constexpr double lastNumberWidth = 450;

bool startsCategory(int book)
{
    // The category table counts books from 1 while the index here counts from 0, hence the added
    // one.
    return std::find(categories::firstBook.begin(), categories::firstBook.end(), book + 1)
        != categories::firstBook.end();
}

int columnsFor(int count)
{
    // Rounds up, so one item more than a full column opens a second. A count of 0 still gives 1,
    // which keeps the width formulas from going below a single column.
    return std::max(1, (count + PickerGeometry::itemsPerColumn - 1) / PickerGeometry::itemsPerColumn);
}

} // namespace

PickerGeometry::PickerGeometry(const BookCatalogue &catalogue, PickerMetrics &metrics, PickerTexts texts)
    : m_catalogue(catalogue)
    , m_metrics(metrics)
    , m_texts(std::move(texts))
{
}

void PickerGeometry::buildBookPanel(int bookOffset)
{
    m_bookOffset = bookOffset == newTestamentOffset ? newTestamentOffset : 0;
    const int lastBook = m_bookOffset == 0 ? lastOldTestamentBook : m_catalogue.bookCount() - 1;
    // Takes the verse and last-verse columns down as well; the book highlight is cleared by the
    // fill that follows.
    hide(PickerLevel::Chapter);
    m_highlight.fill(-1);
    m_chosenBook = -1;
    m_chosenChapter = -1;
    m_chosenVerse = -1;

    PickerColumn &books = m_columns[int(PickerLevel::Book)];
    books.items.clear();
    books.left = 0;
    books.ownWidth = bookColumnWidth;
    double left = bookLeft;
    double top = firstBookTop;
    for (int b = m_bookOffset; b <= lastBook; ++b) {
        if (b > m_bookOffset) {
            // The first book sits at 315 and the next at 540; if the one after that starts a
            // category it goes to 865 instead of 765.
            top += bookPitch + (startsCategory(b) ? categoryGap : 0);
            // A book that would come too near the bottom starts a new column at 60. The category
            // gap is lost there, since the top is set afresh.
            if (top > height - bookBottomMargin) {
                top = bookColumnTop;
                books.ownWidth += bookColumnWidth;
                left += bookColumnWidth;
            }
        }
        PickerItem item;
        item.number = m_catalogue.bookFullName[b];
        item.box = QRectF(QPointF(left, top), m_metrics.size(item.number));
        // A book has no unit label, so its name box serves as both boxes and the unit box stays
        // null, which a union ignores.
        item.numberBox = item.box;
        books.items.push_back(item);
    }
    books.shown = true;
}

double PickerGeometry::firstRowTop(int count, double anchorTop) const
{
    if (count >= itemsPerColumn)
        return columnTop;
    // Centres the rows on a point 45 below the clicked item's top. For an anchor at 1000 and four
    // rows the first one starts at 1045 minus two row pitches, but never above 50.
    double top = std::max(columnTop, anchorTop + anchorShift - count * rowPitch / 2);
    // A block that would run past the bottom is moved up until it ends 45 above it.
    if (top + count * rowPitch > height)
        top = height - count * rowPitch - anchorShift;
    return top;
}

void PickerGeometry::placeNumberColumn(
    PickerColumn &column, int count, int firstNumber, double anchorTop, const QString &unit)
{
    column.items.clear();
    // The caller must have set column.left already; all the boxes below are measured from it.
    column.ownWidth = numberColumnWidth + numberColumnStep * (columnsFor(count) - 1);
    const double first = firstRowTop(count, anchorTop);
    const QSizeF unitSize = m_metrics.size(unit);
    for (int k = 0; k < count; ++k) {
        // Items fill downwards first: the quotient picks the column and the remainder the row.
        const double offset = column.left + numberColumnStep * (k / itemsPerColumn);
        const double top = first + rowPitch * (k % itemsPerColumn);
        PickerItem item;
        item.number = QString::number(firstNumber + k);
        const QSizeF numberSize = m_metrics.size(item.number);
        // The unit label lies over the number, right-aligned, so the pair reads as one item.
        const double unitLabelWidth = numberSize.width() + unitSize.width();
        // With a number 150 wide and a unit 100 wide in the first column, the pair starts at 245
        // from the column's left; the number ends at 395 and the unit fills 395 to 495.
        const double left = offset + numberRightEdge - unitLabelWidth;
        const double itemHeight = std::max(numberSize.height(), unitSize.height());
        item.numberBox = QRectF(QPointF(left, top), numberSize);
        item.unitBox = QRectF(QPointF(left + unitLabelWidth - unitSize.width(), top), unitSize);
        // Capped at the row pitch so that tall text does not make one row's click area reach into
        // the next.
        item.box = QRectF(left, top, unitLabelWidth, std::min(itemHeight, rowPitch));
        column.items.push_back(item);
    }
    column.shown = true;
}

void PickerGeometry::placeLastVerses(PickerColumn &column, int firstVerse, int count, double anchorTop)
{
    column.items.clear();
    column.ownWidth = lastColumnWidth + lastColumnStep * (columnsFor(count) - 1);
    const double first = firstRowTop(count, anchorTop);
    const QString arrow = QStringLiteral("→");
    const QSizeF arrowSize = m_metrics.size(arrow);
    const QSizeF unitSize = m_metrics.size(m_texts.verseUnit);
    for (int k = 0; k < count; ++k) {
        const double offset = column.left + lastColumnStep * (k / itemsPerColumn);
        const double top = first + rowPitch * (k % itemsPerColumn);
        PickerItem item;
        item.number = QString::number(firstVerse + k);
        const QSizeF numberSize = m_metrics.size(item.number);
        // The arrow counts towards the height here too, before the cap at the row pitch.
        const double itemHeight = std::max({ numberSize.height(), unitSize.height(), arrowSize.height() });
        // Arrow, number and unit as separate pieces of one box, so they never overlap.
        item.arrowBox = QRectF(QPointF(offset, top), arrowSize);
        // Numbers end at 480 from the column's left whatever their width, so one 150 wide starts
        // at 330.
        item.numberBox
            = QRectF(QPointF(offset + lastNumberOffset + lastNumberWidth - numberSize.width(), top), numberSize);
        item.unitBox = QRectF(QPointF(offset + lastItemWidth - unitSize.width(), top), unitSize);
        item.box = QRectF(offset, top, lastItemWidth, std::min(itemHeight, rowPitch));
        column.items.push_back(item);
    }
    column.shown = true;
}

void PickerGeometry::hide(PickerLevel from)
{
    // Going through to the last level keeps an inner column from staying up without the one it was
    // opened from.
    for (int level = int(from); level <= int(PickerLevel::LastVerse); ++level) {
        m_columns[level].shown = false;
        m_highlight[level] = -1;
    }
}

void PickerGeometry::openChapters(int bookItem)
{
    const auto &books = column(PickerLevel::Book).items;
    // An index out of range leaves the panel and the picks unchanged.
    if (bookItem < 0 || bookItem >= int(books.size()))
        return;
    // The returned repaint area is not needed, as opening a column changes the layout as a whole.
    setHighlight(PickerLevel::Book, bookItem);
    hide(PickerLevel::Chapter);
    m_chosenBook = bookOf(bookItem);
    m_chosenChapter = -1;
    const QRectF &name = books[bookItem].box;
    PickerColumn &chapters = m_columns[int(PickerLevel::Chapter)];
    chapters.left = name.right();
    placeNumberColumn(chapters, m_catalogue.chapterCount[m_chosenBook], 1, name.top(), m_texts.chapterUnit);
}

void PickerGeometry::openVerses(int chapterIndex)
{
    const auto &chapters = column(PickerLevel::Chapter).items;
    // The size check alone is not enough: a hidden column still holds the items of an earlier
    // pick.
    if (!isShown(PickerLevel::Chapter) || chapterIndex < 0 || chapterIndex >= int(chapters.size()))
        return;
    setHighlight(PickerLevel::Chapter, chapterIndex);
    hide(PickerLevel::Verse);
    m_chosenChapter = chapterIndex;
    // This reference stays valid while the verses are placed, because only the verse column's
    // items are rebuilt.
    const PickerItem &chapter = chapters[chapterIndex];
    PickerColumn &verses = m_columns[int(PickerLevel::Verse)];
    verses.left = chapter.box.right();
    placeNumberColumn(
        verses, m_catalogue.verseCount(m_chosenBook, chapterIndex), 1, chapter.numberBox.top(), m_texts.verseUnit);
}

void PickerGeometry::openLastVerses(int verseIndex)
{
    const auto &verses = column(PickerLevel::Verse).items;
    if (!isShown(PickerLevel::Verse) || verseIndex < 0 || verseIndex >= int(verses.size()))
        return;
    setHighlight(PickerLevel::Verse, verseIndex);
    hide(PickerLevel::LastVerse);
    m_chosenVerse = verseIndex;
    const PickerItem &verse = verses[verseIndex];
    PickerColumn &lastVerses = m_columns[int(PickerLevel::LastVerse)];
    lastVerses.left = verse.box.right();
    // The list runs from the chosen verse to the end of the chapter: index 2 of 10 verses gives
    // first number 3 and 8 items, 3 to 10.
    placeLastVerses(lastVerses, verseIndex + 1, int(verses.size()) - verseIndex, verse.numberBox.top());
}

void PickerGeometry::closeInside(PickerLevel level)
{
    // Nothing lies inside the last level, and the step below would go past the final column.
    if (level == PickerLevel::LastVerse)
        return;
    m_highlight[int(level)] = -1;
    hide(PickerLevel(int(level) + 1));
}

QRectF PickerGeometry::setHighlight(PickerLevel level, int index)
{
    int &current = m_highlight[int(level)];
    if (index == current)
        return {};
    const auto &items = column(level).items;
    QRectF area;
    // Both the item losing the highlight and the one gaining it need repainting. An index of -1 or
    // past the end adds nothing.
    for (int k : { current, index }) {
        if (k >= 0 && k < int(items.size())) {
            const PickerItem &item = items[k];
            // The box is capped at the row pitch, so the number and unit boxes are joined in to
            // cover text that is taller.
            area = area.united(item.box.united(item.numberBox).united(item.unitBox));
        }
    }
    // Stored only after the loop, which still needs the old index.
    current = index;
    return area;
}

double PickerGeometry::rightOf(PickerLevel level) const
{
    const PickerColumn &own = column(level);
    // The innermost shown column decides the right edge; the full width of the columns outside it
    // does not count.
    if (level != PickerLevel::LastVerse && isShown(PickerLevel(int(level) + 1)))
        return rightOf(PickerLevel(int(level) + 1));
    return own.left + own.ownWidth;
}

QRectF PickerGeometry::panelRect(PickerLevel level) const
{
    const PickerColumn &own = column(level);
    return QRectF(own.left, 0, rightOf(level) - own.left, height);
}

PickerHit PickerGeometry::hitTest(QPointF point) const
{
    if (!isShown(PickerLevel::Book) || !QRectF(0, 0, width(), height).contains(point))
        return {};
    // An outer panel's area includes those of the columns opened from it, so the innermost must be
    // asked first.
    for (int level = int(PickerLevel::LastVerse); level >= 0; --level) {
        const PickerColumn &own = m_columns[level];
        if (!own.shown || !panelRect(PickerLevel(level)).contains(point))
            continue;
        for (int k = 0; k < int(own.items.size()); ++k) {
            // Edges count as inside; where two rows touch, the upper one gets the point.
            if (own.items[k].box.contains(point))
                return { PickerHit::Kind::Item, PickerLevel(level), k };
        }
        if (level == int(PickerLevel::Book) && buttonSlot().contains(point))
            return { PickerHit::Kind::OtherTestament, PickerLevel::Book, -1 };
        // The search ends at the first panel that contains the point, so an outer item covered by
        // an inner column cannot be hit.
        return { PickerHit::Kind::Empty, PickerLevel(level), -1 };
    }
    return {};
}

QRectF PickerGeometry::labelSlot() const
{
    // Label and button trade places with the list: for the first list the label is on the left,
    // for the second on the right.
    return QRectF(m_bookOffset == 0 ? 0 : headerSlotWidth, 0, headerSlotWidth, headerHeight);
}

QRectF PickerGeometry::buttonSlot() const
{
    // Takes whichever half of the header the label leaves free.
    return QRectF(m_bookOffset == 0 ? headerSlotWidth : 0, 0, headerSlotWidth, headerHeight);
}

const QString &PickerGeometry::labelText() const
{
    return m_bookOffset == 0 ? m_texts.oldTestament : m_texts.newTestament;
}

const QString &PickerGeometry::buttonText() const
{
    // Names the list a click would switch to, the opposite of the label.
    return m_bookOffset == 0 ? m_texts.newTestament : m_texts.oldTestament;
}
