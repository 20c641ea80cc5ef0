#pragma once

#include "display/VerseHighlight.h"

#include <QtGlobal>

#include <climits>

class LabelModel;
struct LayoutState;

// Vertical movement of the laid-out passage: the shared ShiftLabels, the scroll step
// PTmove (by a twentieth of the display, or from verse to verse with the hand highlight),
// the wheel rule, dragging the passage by a label and the reading-scroll position.
class Scrolling {
public:
    // What one scroll step needs to know of the rest of the program.
    struct StepContext {
        double displayHeight = 0; // height of Picturebk, twips
        bool manualLrc = false; // hand highlight allowed
        int lrcLast = 0; // in/out: number label highlighted by hand, 0 = none
        HighlightStyle style;
    };

    Scrolling(LabelModel &model, LayoutState &state);

    // Moves titles, lines and numbers in use by d twips (positive = down), clears
    // keepEndVisible and reports the scroll.
    void ShiftLabels(double d);

    // +1 = towards the beginning (text moves down), -1 = towards the end.
    int scrollDir = -1;
    // One step in direction scrollDir.
    void PTmove(StepContext &context);

    // A wheel turn: sets scrollDir from the delta's sign and steps, unless the reading
    // highlight or its delayed start runs or nothing is shown. True when a step ran.
    bool wheel(int delta, bool t1Running, bool t2Running, StepContext &context);

    // Dragging the passage by a label; y is the pointer position inside the pressed label.
    bool pressLabel(double y); // false (no drag) when nothing is shown
    void moveLabel(double y, double textHeight);
    void releaseLabel() { m_labelDragging = false; }
    bool labelDragging() const { return m_labelDragging; }
    double dragStep() const { return m_dragStep; }

    // Shifts so that title slot `titleSlot` stands at the top margin.
    void bringTitleToTop(int titleSlot, double topMargin);

    // Reading scroll: every label back at its base Top less
    // Int((position - soundStart) * readScrollSpan / readScrollDuration).
    void applyReadScroll(double position, double soundStart);

private:
    void stepScroll(double displayHeight);
    void stepHandHighlight(StepContext &context);

    LabelModel &m_model;
    LayoutState &m_state;
    double m_dragY = 0;
    bool m_labelDragging = false;
    double m_dragStep = 0;
    int m_readScrollPixels = INT_MIN; // offset last shown by the reading scroll
    quint64 m_readScrollRevision = 0; // model revision right after that
};
