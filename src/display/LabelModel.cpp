#include "display/LabelModel.h"

#include <algorithm>

namespace {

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
    return label.visible && pos.x() >= label.left && pos.x() < label.left + label.width && pos.y() >= label.top
        && pos.y() < label.top + label.height;
}

} // namespace

LabelModel::LabelModel(QObject *parent)
    : QObject(parent)
{
}

void LabelModel::notify(const LabelChange &change)
{
    ++m_revision;
    emit changed(change);
}

void LabelModel::hideLinesAndNumbers()
{
    for (size_t i = 1; i < m_lines.size(); ++i)
        m_lines[i].visible = false;
    for (size_t i = 1; i < m_numbers.size(); ++i)
        m_numbers[i].visible = false;
    m_lineCount = 0;
    m_numCount = 0;
}

void LabelModel::hidePassage()
{
    for (DisplayLabel &title : m_titles)
        title.visible = false;
    hideLinesAndNumbers();
    notify({ LabelChange::Kind::Layout, 0 });
}

void LabelModel::shiftPassage(double dy)
{
    for (DisplayLabel &title : m_titles)
        title.top += dy;
    for (int i = 1; i <= m_lineCount; ++i)
        m_lines[i].top += dy;
    for (int i = 1; i <= m_numCount; ++i)
        m_numbers[i].top += dy;
}

void LabelModel::scrollBy(double dy)
{
    shiftPassage(dy);
    notify({ LabelChange::Kind::Scroll, dy });
}

void LabelModel::setPassageTops(const std::array<double, titleSlots> &titleTops, const std::vector<double> &lineTops,
    const std::vector<double> &numberTops, double offset, std::optional<double> scrolledBy)
{
    for (int t = 0; t < titleSlots; ++t)
        m_titles[t].top = titleTops[t] - offset;
    const int lines = std::min(m_lineCount, int(lineTops.size()) - 1);
    for (int i = 1; i <= lines; ++i)
        m_lines[i].top = lineTops[i] - offset;
    const int numbers = std::min(m_numCount, int(numberTops.size()) - 1);
    for (int i = 1; i <= numbers; ++i)
        m_numbers[i].top = numberTops[i] - offset;
    if (scrolledBy)
        notify({ LabelChange::Kind::Scroll, *scrolledBy });
    else
        notify({ LabelChange::Kind::Layout, 0 });
}

void LabelModel::setBackground(const QColor &color, const QImage &image)
{
    m_background = color;
    m_backgroundImage = image;
    notify({ LabelChange::Kind::Style, 0 });
}

void LabelModel::setBanner(const BannerLayer &banner)
{
    m_banner = banner;
    notify({ LabelChange::Kind::Style, 0 });
}

void LabelModel::setPenCanvasShown(bool shown)
{
    m_penCanvasShown = shown;
    notify({ LabelChange::Kind::Style, 0 });
}

LabelRef LabelModel::hitTest(QPointF pos) const
{
    for (int n = m_numCount; n >= 1; --n)
        if (hits(m_numbers[n], pos))
            return { LabelKind::Number, n };
    for (int n = m_lineCount; n >= 1; --n)
        if (hits(m_lines[n], pos))
            return { LabelKind::Line, n };
    for (int t = titleSlots - 1; t >= 0; --t)
        if (hits(m_titles[t], pos))
            return { LabelKind::Title, t };
    if (m_banner.shown && hits(m_banner.text, pos))
        return { LabelKind::Banner, 0 };
    return {};
}

const DisplayLabel *LabelModel::label(LabelRef ref) const
{
    switch (ref.kind) {
    case LabelKind::Title:
        return ref.index >= 0 && ref.index < titleSlots ? &m_titles[ref.index] : nullptr;
    case LabelKind::Line:
        return ref.index >= 1 && ref.index <= m_lineCount ? &m_lines[ref.index] : nullptr;
    case LabelKind::Number:
        return ref.index >= 1 && ref.index <= m_numCount ? &m_numbers[ref.index] : nullptr;
    case LabelKind::Banner:
        return m_banner.shown ? &m_banner.text : nullptr;
    case LabelKind::None:
        break;
    }
    return nullptr;
}

LabelModel::Placement::Placement(LabelModel &model)
    : m_model(model)
{
}

LabelModel::Placement::~Placement()
{
    m_model.notify({ LabelChange::Kind::Layout, 0 });
}

DisplayLabel &LabelModel::Placement::line(int n)
{
    return grownElement(m_model.m_lines, n);
}

DisplayLabel &LabelModel::Placement::number(int n)
{
    return grownElement(m_model.m_numbers, n);
}

void LabelModel::Placement::setCounts(int lineCount, int numCount)
{
    m_model.m_lineCount = lineCount;
    m_model.m_numCount = numCount;
}

void LabelModel::Restyle::clearAll(const QColor &normalColor)
{
    for (int i = 1; i <= m_model.m_lineCount; ++i) {
        DisplayLabel &line = m_model.m_lines[i];
        line.color = normalColor;
        line.italic = false;
        line.underline = false;
    }
    for (int i = 1; i <= m_model.m_numCount; ++i)
        m_model.m_numbers[i].bold = false;
}

void LabelModel::Restyle::paintLines(int first, int last, const HighlightStyle &style, bool plain)
{
    for (int i = std::max(first, 1); i <= std::min(last, m_model.m_lineCount); ++i) {
        DisplayLabel &line = m_model.m_lines[i];
        line.color = plain ? style.normalColor : style.lrcColor;
        line.italic = !plain && style.italic;
        line.underline = !plain && style.underline;
    }
}

void LabelModel::Restyle::setNumberBold(int n, bool bold)
{
    if (n >= 1 && n <= m_model.m_numCount)
        m_model.m_numbers[n].bold = bold;
}
