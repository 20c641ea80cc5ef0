/*
 * Holds the display's label records, finds the one under a point and announces changes. The line
 * and number arrays grow on demand, while two separate counts say how many elements are in use;
 * hit testing and reference lookup go by those counts. The notify methods raise the revision
 * before emitting, so a directly connected slot already reads the new number.
 */
#include "display/LabelModel.h"

namespace {

// Asking for n = 3 of an array holding only the template appends three hidden, captionless copies.
// Growth may reallocate, so a reference obtained earlier must not be used after it.
DisplayLabel &grownElement(std::vector<DisplayLabel> &array, int n)
{
    while (int(array.size()) <= n) {
        DisplayLabel fresh = array.front();
        fresh.caption.clear();
        fresh.visible = false;
        array.push_back(std::move(fresh));
    }
    return array[n];
}

bool hits(const DisplayLabel &label, QPointF pos)
{
    // Right and bottom edges are excluded: left 100 and width 50 take x = 100 but not 150, so
    // abutting labels never both match.
    return label.visible && pos.x() >= label.left && pos.x() < label.left + label.width && pos.y() >= label.top
        && pos.y() < label.top + label.height;
}

} // namespace

LabelModel::LabelModel(QObject *parent)
    : QObject(parent)
{
}

DisplayLabel &LabelModel::line(int n)
{
    return grownElement(lines, n);
}

DisplayLabel &LabelModel::number(int n)
{
    return grownElement(numbers, n);
}

void LabelModel::hideLinesAndNumbers()
{
    // Starts at 1 to leave the template alone, and covers elements beyond the count too.
    for (size_t i = 1; i < lines.size(); ++i)
        lines[i].visible = false;
    for (size_t i = 1; i < numbers.size(); ++i)
        numbers[i].visible = false;
    lineCount = 0;
    numCount = 0;
}

void LabelModel::hidePassage()
{
    for (DisplayLabel &title : titles)
        title.visible = false;
    hideLinesAndNumbers();
}

LabelRef LabelModel::hitTest(QPointF pos) const
{
    // Counting down lets the higher index win where labels overlap.
    for (int n = numCount; n >= 1; --n)
        if (hits(numbers[n], pos))
            return { LabelKind::Number, n };
    for (int n = lineCount; n >= 1; --n)
        if (hits(lines[n], pos))
            return { LabelKind::Line, n };
    for (int t = titleSlots - 1; t >= 0; --t)
        if (hits(titles[t], pos))
            return { LabelKind::Title, t };
    if (m_banner.shown && hits(m_banner.text, pos))
        return { LabelKind::Banner, 0 };
    return {};
}

const DisplayLabel *LabelModel::label(LabelRef ref) const
{
    return const_cast<LabelModel *>(this)->label(ref);
}

DisplayLabel *LabelModel::label(LabelRef ref)
{
    switch (ref.kind) {
    case LabelKind::Title:
        return ref.index >= 0 && ref.index < titleSlots ? &titles[ref.index] : nullptr;
    case LabelKind::Line:
        // Index 0, the template, is refused here, whereas titles start at 0.
        return ref.index >= 1 && ref.index <= lineCount ? &lines[ref.index] : nullptr;
    case LabelKind::Number:
        return ref.index >= 1 && ref.index <= numCount ? &numbers[ref.index] : nullptr;
    case LabelKind::Banner:
        return m_banner.shown ? &m_banner.text : nullptr;
    case LabelKind::None:
        break;
    }
    return nullptr;
}

void LabelModel::setBanner(const BannerLayer &banner)
{
    m_banner = banner;
    notifyStyleChanged();
}

void LabelModel::notifyLayoutChanged()
{
    ++m_revision;
    emit changed({ LabelChange::Kind::Layout, 0 });
}

void LabelModel::notifyStyleChanged()
{
    ++m_revision;
    emit changed({ LabelChange::Kind::Style, 0 });
}

void LabelModel::notifyScrolled(double dyTwips)
{
    ++m_revision;
    emit changed({ LabelChange::Kind::Scroll, dyTwips });
}
