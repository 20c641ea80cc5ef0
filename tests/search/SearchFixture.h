#pragma once

#include "app/AppServices.h"
#include "search/VerseSearch.h"
#include "support/TempProgramFolder.h"

#include <vector>

// The search over a fresh copy of the real database, plus the verse texts read
// separately for the plain implementation.
struct SearchFixture {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    VerseSearch search { services.store(), services.catalogue() };

    std::vector<QString> plainTexts()
    {
        std::vector<QString> texts;
        for (const VerseRecord &row : services.store().verses(0, 31102))
            texts.push_back(row.strjw);
        return texts;
    }

    static std::vector<int> rowsOf(const std::vector<SearchHit> &hits)
    {
        std::vector<int> rows;
        for (const SearchHit &hit : hits)
            rows.push_back(hit.row);
        return rows;
    }
};
