#pragma once

#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/Scrolling.h"

class CellMetrics;

// The shown passage laid out as it would come out with other settings (another verse
// font), into labels of its own: what the display would show after a choice the operator
// is about to make, so that the surfaces can prepare it. The cell measures are shared
// with the display's layout, so measuring a font here also serves the layout that follows
// the choice.
class LayoutRehearsal {
public:
    explicit LayoutRehearsal(CellMetrics &metrics);

    // The labels, or null when the passage would show nothing.
    const LabelModel *layOut(
        const Passage &passage, const TextArea &area, const LayoutSettings &settings, const ReadingState &reading);

private:
    LabelModel m_labels;
    LayoutState m_state;
    Scrolling m_scrolling;
    DisplayLayout m_layout;
};
