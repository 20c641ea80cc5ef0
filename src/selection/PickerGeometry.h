#pragma once

#include "selection/PickerTexts.h"

#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class BookCatalogue;
class PickerMetrics;

// The four levels of the picker: book names on the panel PJy, then the chapter column
// Pz, the verse column Pj and the last-verse column Pjend, each nested in the previous.
enum class PickerLevel { Book = 0, Chapter = 1, Verse = 2, LastVerse = 3 };

// One item of a column, in twips relative to the panel's top-left corner.
struct PickerItem {
    QRectF box; // takes hover and clicks: a book's name label, an item's unit label
    QRectF numberBox; // the number (a book's name), as its label measures it
    QRectF unitBox; // "章", "节" or, in the last-verse column, "节" of "→ n 节"
    QRectF arrowBox; // the last-verse column's arrow
    QString number; // the number or the book's full name
};

// One column panel: its left edge, the width its own items need, and its items.
struct PickerColumn {
    bool shown = false;
    double left = 0;
    double ownWidth = 0;
    std::vector<PickerItem> items;
};

// Where a point of the panel falls.
struct PickerHit {
    enum class Kind { Outside, Item, Empty, OtherTestament };
    Kind kind = Kind::Outside;
    PickerLevel level = PickerLevel::Book;
    int index = -1;

    bool operator==(const PickerHit &) const = default;
};

// The picker panel's geometry and highlight state, without a window. Positions are
// twips; item widths come from the measured captions. The panel grows to the right as
// columns open and shrinks as they close: each column ends where the one nested in it
// ends.
class PickerGeometry {
public:
    static constexpr double height = 4800;
    static constexpr double bookColumnWidth = 1200;
    static constexpr double headerSlotWidth = 600;
    static constexpr double headerHeight = 255;
    static constexpr double headerRule = 250;
    static constexpr double rowPitch = 235;
    static constexpr int itemsPerColumn = 20;

    PickerGeometry(const BookCatalogue &catalogue, PickerMetrics &metrics, PickerTexts texts = {});

    // Builds the book panel: 0 the Old Testament (books 0-38), 39 the New (39-65).
    void buildBookPanel(int bookOffset);
    // A book item chosen: highlights it and opens its chapter column.
    void openChapters(int bookItem);
    // A chapter chosen (index from 0): highlights it and opens its verse column.
    void openVerses(int chapterIndex);
    // A first verse chosen (index from 0): highlights it and opens the last-verse column.
    void openLastVerses(int verseIndex);
    // Closes the column nested in `level`'s panel and clears `level`'s highlight (a click on
    // the empty area of that panel).
    void closeInside(PickerLevel level);

    // Moves the highlight of a level; returns the area to repaint (empty: no change).
    QRectF setHighlight(PickerLevel level, int index);
    int highlight(PickerLevel level) const { return m_highlight[int(level)]; }

    PickerHit hitTest(QPointF point) const;

    int bookOffset() const { return m_bookOffset; }
    // Book index of a book item.
    int bookOf(int bookItem) const { return m_bookOffset + bookItem; }
    // The book of the open chapter column and the chapter of the open verse column.
    int chosenBook() const { return m_chosenBook; }
    int chosenChapter() const { return m_chosenChapter; }
    // The first verse of the open last-verse column (hovering may highlight another).
    int chosenVerse() const { return m_chosenVerse; }

    const PickerColumn &column(PickerLevel level) const { return m_columns[int(level)]; }
    bool isShown(PickerLevel level) const { return column(level).shown; }
    // Right edge of a column: where the column nested in it ends, or its own width.
    double rightOf(PickerLevel level) const;
    double width() const { return rightOf(PickerLevel::Book); }
    // The visible area of a column panel.
    QRectF panelRect(PickerLevel level) const;

    // The header: the Old Testament's name on the left, the New Testament's on the right;
    // the testament shown is the bordered label LbXJ, the other the button CmdXJ.
    QRectF labelSlot() const;
    QRectF buttonSlot() const;
    const QString &labelText() const;
    const QString &buttonText() const;
    // The unit after the numbers of a column: "章" for chapters, "节" for verses.
    const QString &unitText(PickerLevel level) const
    {
        return level == PickerLevel::Chapter ? m_texts.chapterUnit : m_texts.verseUnit;
    }

private:
    void placeNumberColumn(PickerColumn &column, int count, int firstNumber, double anchorTop, const QString &unit);
    void placeLastVerses(PickerColumn &column, int firstVerse, int count, double anchorTop);
    double firstRowTop(int count, double anchorTop) const;
    void hide(PickerLevel from);

    const BookCatalogue &m_catalogue;
    PickerMetrics &m_metrics;
    PickerTexts m_texts;
    int m_bookOffset = 0;
    int m_chosenBook = -1;
    int m_chosenChapter = -1;
    int m_chosenVerse = -1;
    std::array<PickerColumn, 4> m_columns;
    std::array<int, 4> m_highlight { -1, -1, -1, -1 };
};
