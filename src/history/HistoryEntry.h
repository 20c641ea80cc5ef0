#pragma once

#include <QString>

#include <array>

// One remembered commit: the selector positions of a verse group and the caption shown
// in the history menu and list.
struct HistoryEntry {
    enum Field { Group, Category, Book, Chapter, FirstVerse, LastVerse };

    std::array<int, 6> values {}; // group 0..3, then the five list indexes
    QString caption;

    bool operator==(const HistoryEntry &) const = default;
};
