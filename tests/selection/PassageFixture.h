#pragma once

#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "selection/VerseGroups.h"
#include "support/TempProgramFolder.h"

// The verse groups and ShowPassage on a fresh copy of the real database, without a window.
struct PassageFixture {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    FontChoices fonts;
    Toggle autoPlay;
    PassageController controller { services, fonts, autoPlay };
    VerseGroups &groups = controller.groups();
    int showCount = 0;

    PassageFixture()
    {
        groups.fillCategories();
        QObject::connect(&controller, &PassageController::passageShown, [this] { ++showCount; });
    }

    const Passage &passage() const { return controller.passage(); }

    // Category list position, book position, chapter, first and last verse (numbers from 1).
    void show(int g, int category, int bookPos, int chapter, int first, int last = 0)
    {
        groups.select(g, { category, bookPos, chapter - 1, first - 1, last ? last - first : -1 });
    }
};
