#pragma once

#include <QColor>

class LabelModel;
struct LayoutState;

// How the verse being read (or chosen by hand) is painted.
struct HighlightStyle {
    QColor normalColor = Qt::black; // the verse-text colour
    QColor lrcColor = Qt::red; // the reading-highlight colour
    bool italic = false; // CkLrc1
    bool underline = false; // CkLrc2
};

// Painting of the reading highlight on the labels, shared by scrolling and the audio side.
// None of these notify the model; the caller does once it is done.
namespace verseHighlight {

// Every line in use gets the normal style; no number is bold.
void clearAll(LabelModel &model, const QColor &normalColor);
// Lines first..last (clamped to the lines in use) in the highlight.
void paintLines(LabelModel &model, int first, int last, const HighlightStyle &style);
// The verse of number label n: its lines in the highlight and the number bold.
void paintLabelVerse(LabelModel &model, const LayoutState &state, int n, const HighlightStyle &style);

} // namespace verseHighlight
