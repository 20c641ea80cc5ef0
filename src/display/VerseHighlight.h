#pragma once

#include "display/HighlightStyle.h"
#include "display/LabelModel.h"

struct LayoutState;

// The reading highlight on the labels, shared by scrolling and the reading follower.
// It paints inside a LabelModel::Restyle, which reports the change when it ends.
namespace verseHighlight {

// The verse of number label n: its lines in the highlight and the number bold.
void paintLabelVerse(LabelModel::Restyle &restyle, const LayoutState &state, int n, const HighlightStyle &style);

} // namespace verseHighlight
