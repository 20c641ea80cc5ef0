/*
 * Decides from pointer positions when the picker panel shows, and turns clicks in it into
 * selections in a verse group. Each click is resolved by the geometry's hit test; a chosen item
 * first opens the next column and announces the new layout, then the choice goes to the group. The
 * levels build on each other: a book click fixes the group and the chosen book that the chapter
 * and verse steps compare against. Time is only compared when a position arrives, so no timer runs
 * here.
 */
#include "selection/PickerController.h"

#include "data/BookCatalogue.h"
#include "selection/PickerHost.h"
#include "selection/VerseGroups.h"

namespace {

// Zero-based index of the first book in the second list. The geometry compares the offset with its
// own copy of this value and treats anything else as 0, so the two must agree.
constexpr int newTestamentOffset = 39;

} // namespace

PickerController::PickerController(VerseGroups &groups, const BookCatalogue &catalogue, PickerMetrics &metrics,
    const Clock &clock, const PickerHost &host, PickerTexts texts, QObject *parent)
    : QObject(parent)
    , m_groups(groups)
    , m_catalogue(catalogue)
    , m_clock(clock)
    , m_host(host)
    , m_geometry(catalogue, metrics, std::move(texts))
{
}

bool PickerController::graceRunning() const
{
    // The end moment itself is outside the period: after leaving at 5000 the end is 6000, so 5999
    // still counts and 6000 does not.
    return m_graceEnd >= 0 && m_clock.now() < m_graceEnd;
}

void PickerController::settleGrace()
{
    // TWait2s has run out: the pointer did not come back in time.
    if (m_graceEnd >= 0 && !graceRunning()) {
        // Expiry takes effect here, on the next pointer position; until then sticky() still
        // reports true.
        m_graceEnd = -1;
        m_sticky = false;
    }
}

void PickerController::setViewScale(double scale)
{
    // Zero, negative and NaN scales are ignored and the previous scale stays.
    if (scale > 0)
        m_viewScale = scale;
}

void PickerController::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Set before the signal, so a slot that asks isVisible sees the new state.
    m_visible = visible;
    emit visibilityChanged(visible);
}

void PickerController::displayPointerMoved(QPointF position, QSizeF display)
{
    settleGrace();
    const double x = position.x();
    const double y = position.y();
    // The left strip begins below the top one, so the corner belongs to the top edge and opens the
    // second list. On a display 9000 high the left strip runs from 120 to 1800; at a height of 600
    // or less it is empty.
    const bool atLeftEdge = x < edge && edge < y && y < display.height() / 5;
    const bool atTopEdge = y < edge && x < display.width() / 6;
    const double panelWidth = m_geometry.width() * m_viewScale;
    const double panelHeight = PickerGeometry::height * m_viewScale;

    // While the grace period runs the edges open nothing, because a fresh open would discard the
    // columns already picked.
    if (!m_visible && !graceRunning()) {
        if ((atLeftEdge || atTopEdge) && m_host.floatingPanels() && m_host.readingOff())
            open(atLeftEdge ? 0 : newTestamentOffset);
    } else if (!m_visible) {
        if (x < panelWidth && y < panelHeight)
            setVisible(true); // back within the grace period: the panel as it was
    } else if (x > panelWidth || y > panelHeight) {
        setVisible(false);
        // Only a panel in which a book was clicked gets the period; otherwise the next visit has
        // to start at an edge again.
        m_graceEnd = m_sticky ? m_clock.now() + graceMsecs : -1;
    }
}

void PickerController::open(int bookOffset)
{
    // Built before any signal goes out, so slots already measure the new book list. This also
    // drops the earlier picks when the panel switches lists while visible.
    m_geometry.buildBookPanel(bookOffset);
    setVisible(true);
    emit layoutChanged();
    emit opened();
}

void PickerController::escape()
{
    m_graceEnd = -1;
    m_sticky = false;
    setVisible(false);
}

void PickerController::hover(QPointF position)
{
    if (!m_visible)
        return;
    const PickerHit hit = m_geometry.hitTest(position);
    if (hit.kind != PickerHit::Kind::Item)
        return;
    // A level's highlight follows the pointer only while no column is open beside it; the
    // verse and last-verse highlights always follow.
    if (hit.level == PickerLevel::Book && m_geometry.isShown(PickerLevel::Chapter))
        return;
    if (hit.level == PickerLevel::Chapter && m_geometry.isShown(PickerLevel::Verse))
        return;
    // The area is empty when the highlight stayed on the same item, which saves a repaint for each
    // small pointer move.
    const QRectF area = m_geometry.setHighlight(hit.level, hit.index);
    if (!area.isEmpty())
        emit areaChanged(area);
}

void PickerController::click(QPointF position)
{
    if (!m_visible)
        return;
    const PickerHit hit = m_geometry.hitTest(position);
    switch (hit.kind) {
    case PickerHit::Kind::Outside:
        return;
    case PickerHit::Kind::OtherTestament:
        open(m_geometry.bookOffset() == 0 ? newTestamentOffset : 0);
        return;
    case PickerHit::Kind::Empty:
        // A click beside the items closes the columns further in and leaves the group's selection
        // alone.
        m_geometry.closeInside(hit.level);
        emit layoutChanged();
        return;
    case PickerHit::Kind::Item:
        break;
    }
    switch (hit.level) {
    case PickerLevel::Book:
        chooseBook(hit.index);
        break;
    case PickerLevel::Chapter:
        chooseChapter(hit.index);
        break;
    case PickerLevel::Verse:
        chooseVerse(hit.index);
        break;
    case PickerLevel::LastVerse:
        chooseLastVerse(hit.index);
        break;
    }
}

// The group still holds what the picker chose above a level (the operator may have
// changed its selectors, or made another group current, while the panel was open).
bool PickerController::groupFollowsPick(int levels) const
{
    // The count says how deep to compare: 1 checks the book, 2 also the chapter, 3 also the first
    // verse.
    const GroupPlace place = m_groups.placeOf(m_group);
    if (m_groups.bookOf(m_group) != m_geometry.chosenBook())
        return false;
    if (levels >= 2 && place.chapter != m_geometry.chosenChapter())
        return false;
    return levels < 3 || place.first == m_geometry.chosenVerse();
}

void PickerController::chooseBook(int bookItem)
{
    m_graceEnd = -1;
    m_sticky = true;
    m_geometry.openChapters(bookItem);
    emit layoutChanged();
    // Taken once per book click. The deeper levels keep driving this group even if another one
    // becomes current meanwhile.
    m_group = m_groups.curGroup();
    const int book = m_geometry.chosenBook();
    // Read after openChapters, which sets chosenBook. The category passed is one less than the
    // catalogue's number.
    m_groups.select(m_group, { m_catalogue.bookCategory[book] - 1, m_catalogue.bookPosInCategory[book] });
}

void PickerController::chooseChapter(int chapterIndex)
{
    m_geometry.openVerses(chapterIndex);
    emit layoutChanged();
    const int book = m_geometry.chosenBook();
    // If the group still holds the picked book, only the chapter selector moves; otherwise the
    // whole path from the category down is selected again, so the chapter never lands in a
    // different book.
    if (groupFollowsPick(1))
        m_groups.choose(m_group, VerseGroups::Chapter, chapterIndex);
    else
        m_groups.select(
            m_group, { m_catalogue.bookCategory[book] - 1, m_catalogue.bookPosInCategory[book], chapterIndex });
}

void PickerController::chooseVerse(int verseIndex)
{
    m_geometry.openLastVerses(verseIndex);
    emit layoutChanged();
    const int book = m_geometry.chosenBook();
    if (groupFollowsPick(2))
        m_groups.choose(m_group, VerseGroups::FirstVerse, verseIndex);
    else
        m_groups.select(m_group,
            { m_catalogue.bookCategory[book] - 1, m_catalogue.bookPosInCategory[book], m_geometry.chosenChapter(),
                verseIndex });
}

void PickerController::chooseLastVerse(int item)
{
    const int book = m_geometry.chosenBook();
    // The item counts from the chosen first verse, not from verse 1: with verse 3 chosen, item 0
    // is verse 3 and item 2 is verse 5.
    if (groupFollowsPick(3))
        m_groups.choose(m_group, VerseGroups::LastVerse, item);
    else
        m_groups.select(m_group,
            { m_catalogue.bookCategory[book] - 1, m_catalogue.bookPosInCategory[book], m_geometry.chosenChapter(),
                m_geometry.chosenVerse(), item });
    // The pick is complete: the panel closes without a grace period.
    escape();
}
