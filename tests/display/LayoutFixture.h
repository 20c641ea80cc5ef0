#pragma once

#include "PassageBuilder.h"

#include "display/DisplayLayout.h"
#include "display/FixedCellMetrics.h"
#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"

#include <gtest/gtest.h>

// A layout over font-free metrics: at the fixed size item 3 (10 points) a cell is
// 200 x 300 twips, so a text area 2000 twips wide holds 10 cells per line.
class LayoutFixture : public ::testing::Test {
protected:
    LayoutFixture()
    {
        area.displayWidth = area.innerWidth = 2200;
        area.displayHeight = area.innerHeight = 4800;
        area.leftMargin = 100;
        area.topMargin = 50;
        area.textWidth = 2000;
        area.textHeight = 4000;
        settings.sizeIndex = 3;
        settings.verseFont = settings.titleFont = QStringLiteral("Test");
        settings.verseColor = Qt::white;
        settings.numberColor = Qt::yellow;
        settings.titleColor = Qt::green;
    }

    LayoutResult run(const Passage &passage) { return layout.PTsw(passage, area, settings, reading); }

    // The verse text of number label n, joined from its line pieces.
    QString textOfLabel(int n) const
    {
        QString text;
        for (int i = state.labelFirstLine[n]; i <= state.labelLastLine[n]; ++i)
            text += model.lines()[i].caption;
        return text;
    }

    LabelModel model;
    LayoutState state;
    FixedCellMetrics metrics { 20, 30 };
    Scrolling scrolling { model, state };
    DisplayLayout layout { model, state, metrics, scrolling };
    TextArea area;
    LayoutSettings settings;
    ReadingState reading;
};
