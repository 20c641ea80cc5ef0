#pragma once

#include "PassageFixture.h"
#include "platform/ManualClock.h"
#include "selection/FixedPickerMetrics.h"
#include "selection/PickerController.h"
#include "selection/PickerHost.h"

struct PickerConditions : PickerHost {
    bool panelsFloat = true;
    bool notReading = true;
    bool floatingPanels() const override { return panelsFloat; }
    bool readingOff() const override { return notReading; }
};

// The picker over the verse groups of a fresh copy of the real database, with round
// metrics and a hand-moved clock.
struct PickerFixture : PassageFixture {
    static constexpr QSizeF display { 6400, 4800 };

    FixedPickerMetrics metrics;
    ManualClock clock; // time moved by hand
    PickerConditions conditions;
    PickerController picker { groups, services.catalogue(), metrics, clock, conditions };

    const PickerGeometry &geometry() const { return picker.geometry(); }
    const PickerItem &item(PickerLevel level, int k) const { return geometry().column(level).items.at(k); }
    void pointer(double x, double y) { picker.displayPointerMoved({ x, y }, display); }
    void openOld() { pointer(60, 600); }
    void openNew() { pointer(600, 60); }
    void click(PickerLevel level, int k) { picker.click(item(level, k).box.center()); }
    void hover(PickerLevel level, int k) { picker.hover(item(level, k).box.center()); }

    // Picks book index `book`, chapter, first and last verse (numbers from 1) by clicks.
    void pick(int book, int chapter, int first, int last)
    {
        if (!picker.isVisible())
            book < 39 ? openOld() : openNew();
        if (geometry().bookOffset() != (book < 39 ? 0 : 39))
            picker.click(geometry().buttonSlot().center());
        click(PickerLevel::Book, book - geometry().bookOffset());
        click(PickerLevel::Chapter, chapter - 1);
        click(PickerLevel::Verse, first - 1);
        click(PickerLevel::LastVerse, last - first);
    }
};
