#include "display/VerseHighlight.h"

#include "display/LabelModel.h"
#include "display/LayoutState.h"

#include <algorithm>

namespace verseHighlight {

void clearAll(LabelModel &model, const QColor &normalColor)
{
    for (int i = 1; i <= model.lineCount; ++i) {
        DisplayLabel &line = model.lines[i];
        line.color = normalColor;
        line.italic = false;
        line.underline = false;
    }
    for (int i = 1; i <= model.numCount; ++i)
        model.numbers[i].bold = false;
}

void paintLines(LabelModel &model, int first, int last, const HighlightStyle &style)
{
    for (int i = std::max(first, 1); i <= std::min(last, model.lineCount); ++i) {
        DisplayLabel &line = model.lines[i];
        line.color = style.lrcColor;
        line.italic = style.italic;
        line.underline = style.underline;
    }
}

void paintLabelVerse(LabelModel &model, const LayoutState &state, int n, const HighlightStyle &style)
{
    if (n < 1 || n > model.numCount || n >= int(state.labelFirstLine.size()))
        return;
    paintLines(model, state.labelFirstLine[n], state.labelLastLine[n], style);
    model.numbers[n].bold = true;
}

} // namespace verseHighlight
