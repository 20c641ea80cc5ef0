/*
 * Lights one numbered verse within the caller's open Restyle; a label number below 1, above the
 * label count or past the layout's line table paints nothing.
 */
#include "display/VerseHighlight.h"

#include "display/LayoutState.h"

namespace verseHighlight {

void paintLabelVerse(LabelModel::Restyle &restyle, const LayoutState &state, int n, const HighlightStyle &style)
{
    if (n < 1 || n > restyle.model().numCount() || n >= int(state.labelFirstLine.size()))
        return;
    restyle.paintLines(state.labelFirstLine[n], state.labelLastLine[n], style);
    restyle.setNumberBold(n, true);
}

} // namespace verseHighlight
