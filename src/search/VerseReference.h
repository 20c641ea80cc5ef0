#pragma once

#include <QString>

#include <optional>

class BookCatalogue;

// A passage typed as a reference: book index 0..65, chapter and verses from 1.
struct VerseReference {
    int book = 0;
    int chapter = 1;
    int first = 1;
    int last = 1;

    bool operator==(const VerseReference &) const = default;
};

// Reads a reference the way operators type it: a book's full or short name from the
// catalogue (so in the script of the run) followed by chapter and verse numbers, e.g.
// 约3:16, 约翰福音3章16节, 约翰福音 3：16-18, 诗23, 罗8:28-30, 约一1:9. Digits may be
// half- or full-width; ":" "：" "章" "篇" part chapter and verse, "节"/"節" may follow
// a verse, "-" "－" "—" "~" "～" "至" join a range. A chapter alone means the whole
// chapter; in a book of one chapter a lone number is the verse. Anything else, or a
// chapter or first verse the book does not have, is not a reference (nothing).
std::optional<VerseReference> parseVerseReference(const QString &text, const BookCatalogue &catalogue);
