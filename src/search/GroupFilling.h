#pragma once

#include "search/VerseReference.h"
#include "search/VerseSearch.h"

#include <vector>

class BookCatalogue;
class VerseGroups;

// Shows a typed reference in verse group g, level by level through the selectors.
void showReferenceInGroup(VerseGroups &groups, const BookCatalogue &catalogue, int g, const VerseReference &reference);

// "显示并退出": empties the display, puts collected verse i into verse group i (one
// verse each) and shows it.
void showCollectedVerses(VerseGroups &groups, const BookCatalogue &catalogue, const std::vector<SearchHit> &verses);
