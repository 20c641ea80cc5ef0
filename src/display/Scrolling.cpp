#include "display/Scrolling.h"

#include "platform/Twips.h"

#include "display/LabelModel.h"
#include "display/LayoutState.h"

#include <algorithm>
#include <cmath>

Scrolling::Scrolling(LabelModel &model, LayoutState &state)
    : m_model(model)
    , m_state(state)
{
}

void Scrolling::ShiftLabels(double d)
{
    m_state.keepEndVisible = false;
    m_model.scrollBy(d);
}

void Scrolling::PTmove(StepContext &context)
{
    if (context.manualLrc)
        stepHandHighlight(context);
    else
        stepScroll(context.displayHeight);
}

// The passage stops when its first title has come down to the middle of the display or its
// last line up to it; both tests use the whole display area.
void Scrolling::stepScroll(double displayHeight)
{
    if (m_model.lineCount() < 1)
        return;
    const double step = scrollDir * displayHeight / 20;
    const double middle = displayHeight / 2;
    if (scrollDir > 0 && middle > m_model.titles()[0].top)
        ShiftLabels(step);
    if (scrollDir < 0 && m_model.lines()[m_model.lineCount()].bottom() > middle)
        ShiftLabels(step);
}

void Scrolling::stepHandHighlight(StepContext &context)
{
    const int count = m_model.numCount();
    LabelModel::Restyle restyle(m_model);
    if (context.lrcLast != 0) {
        restyle.clearAll(context.style.normalColor);
        const int n = context.lrcLast - scrollDir;
        if (n < 1 || n > count) {
            context.lrcLast = 0;
        } else {
            verseHighlight::paintLabelVerse(restyle, m_state, n, context.style);
            // The newly highlighted number takes the old one's place on the screen.
            if (context.lrcLast >= 1 && context.lrcLast <= count) {
                m_state.scrollOffset = m_model.numbers()[n].top - m_model.numbers()[context.lrcLast].top;
                ShiftLabels(-m_state.scrollOffset);
            }
            context.lrcLast = n;
        }
    } else {
        for (int i = 1; i <= count; ++i) {
            const double top = m_model.numbers()[i].top;
            if (top > 0 && top < context.displayHeight) {
                verseHighlight::paintLabelVerse(restyle, m_state, i, context.style);
                context.lrcLast = i;
                break;
            }
        }
    }
}

bool Scrolling::wheel(int delta, bool t1Running, bool t2Running, StepContext &context)
{
    scrollDir = delta > 0 ? 1 : -1;
    if (m_model.numCount() <= 0 || t1Running || t2Running)
        return false;
    PTmove(context);
    return true;
}

bool Scrolling::pressLabel(double y)
{
    if (m_model.numCount() <= 0)
        return false;
    m_dragY = y;
    m_labelDragging = true;
    return true;
}

// The labels follow the pointer, so y inside the pressed label returns to dragY after each
// step. The first line never goes below half the text height, nor the last line above it
// (label Tops against textHeight / 2, without the top margin).
void Scrolling::moveLabel(double y, double textHeight)
{
    if (!m_labelDragging || m_model.numCount() <= 0 || m_model.lineCount() < 1)
        return;
    const double d = y - m_dragY;
    const double half = textHeight / 2;
    double step;
    if (y > m_dragY) {
        const double firstTop = m_model.lines()[1].top;
        step = firstTop + d < half ? d : half - firstTop;
    } else {
        const double lastTop = m_model.lines()[m_model.lineCount()].top;
        step = lastTop + d > half ? d : half - lastTop;
    }
    m_dragStep = step;
    if (step != 0 && y != m_dragY)
        ShiftLabels(step);
}

void Scrolling::bringTitleToTop(int titleSlot, double topMargin)
{
    if (titleSlot < 0 || titleSlot >= LabelModel::titleSlots)
        return;
    ShiftLabels(topMargin - m_model.titles()[titleSlot].top);
}

void Scrolling::applyReadScroll(double position, double soundStart)
{
    // Only a layout that set the reading scroll up recorded base positions for its labels.
    if (!m_state.readScrollNeeded)
        return;
    const double duration = m_state.readScrollDuration != 0 ? m_state.readScrollDuration : 1.0;
    m_state.scrollOffset = std::floor((position - soundStart) * double(m_state.readScrollSpan) / duration);
    // The labels move by whole pixels: the view can then shift its pixels instead of
    // repainting, and every label lands on the same pixel it would be painted at.
    const int pixels = twips::toPixelsRounded(m_state.scrollOffset);
    const bool onlyScrolled = m_readScrollPixels != INT_MIN && m_model.revision() == m_readScrollRevision;
    if (pixels == m_readScrollPixels && onlyScrolled)
        return;
    // Anything else that moved or restyled labels since makes a full repaint due.
    m_model.setPassageTops(m_state.titleTop0, m_state.lineTop0, m_state.numTop0, twips::fromPixels(pixels),
        onlyScrolled ? std::optional(twips::fromPixels(m_readScrollPixels - pixels)) : std::nullopt);
    m_readScrollPixels = pixels;
    m_readScrollRevision = m_model.revision();
}
