/*
 * Splits a typed passage into a book and a run of tokens, then checks it against the catalogue.
 * parseVerseReference() drops the white space, bookOf() finds the name, tokenize() turns the rest
 * into tokens, and a TokenReader takes these from left to right. The catalogue is used twice: for
 * the names at the start, and for the chapter and verse counts at the end. A step that fails ends
 * the parse with nullopt, so no half-read reference gets out.
 */
#include "search/VerseReference.h"

#include "data/BookCatalogue.h"

#include <QChar>

#include <vector>

namespace {

bool isDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19);
}

int digitValue(QChar c)
{
    // Only for characters isDigit() accepts. Full-width digits lie far above the ASCII ones, so
    // one comparison tells them apart: U+FF13 gives 3, as '3' does.
    return c.unicode() >= 0xFF10 ? c.unicode() - 0xFF10 : c.unicode() - '0';
}

// One piece of what follows the book name.
struct Token {
    enum Kind { Number, ChapterMark, VerseMark, Colon, Dash } kind;
    int value = 0;
};

std::optional<Token> markOf(QChar c)
{
    // ChapterMark and Colon stay apart although both part chapter and verse: 3章 is complete on its
    // own, 3: is not.
    switch (c.unicode()) {
    case u'章':
    case u'篇':
        return Token { Token::ChapterMark };
    case u'节':
    case u'節':
        return Token { Token::VerseMark };
    case u':':
    case u'：':
    case u'.':
        return Token { Token::Colon };
    case u'-':
    case u'－':
    case u'—':
    case u'–':
    case u'―':
    case u'~':
    case u'～':
    case u'至':
        return Token { Token::Dash };
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<Token>> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        if (isDigit(text[i])) {
            int value = 0;
            for (; i < text.size() && isDigit(text[i]); ++i) {
                value = value * 10 + digitValue(text[i]);
                // Checked after each digit, so value stays below 10000 and cannot overflow. A
                // number of 1000 or more makes the whole text no reference.
                if (value > 999)
                    return std::nullopt;
            }
            tokens.push_back({ Token::Number, value });
            continue;
        }
        // "第" may stand before a number: 约翰福音第3章.
        if (text[i] == u'第' && i + 1 < text.size() && isDigit(text[i + 1])) {
            ++i;
            continue;
        }
        const std::optional<Token> mark = markOf(text[i]);
        if (!mark)
            return std::nullopt;
        tokens.push_back(*mark);
        ++i;
    }
    return tokens;
}

// A failed take() or number() leaves the position alone, so the caller can try the next form. The
// vector is held by reference and must outlive the reader.
class TokenReader {
public:
    explicit TokenReader(const std::vector<Token> &tokens)
        : m_tokens(tokens)
    {
    }
    bool atEnd() const { return m_next >= m_tokens.size(); }
    bool take(Token::Kind kind)
    {
        if (atEnd() || m_tokens[m_next].kind != kind)
            return false;
        ++m_next;
        return true;
    }
    std::optional<int> number()
    {
        if (atEnd() || m_tokens[m_next].kind != Token::Number)
            return std::nullopt;
        return m_tokens[m_next++].value;
    }
    // ":" or "章"/"篇" between a chapter and a verse.
    bool takeChapterSeparator() { return take(Token::Colon) || take(Token::ChapterMark); }

private:
    const std::vector<Token> &m_tokens;
    std::size_t m_next = 0;
};

// The longest full or short name the text starts with, followed by a number.
int bookOf(QStringView text, const BookCatalogue &catalogue, qsizetype &nameLength)
{
    int book = -1;
    nameLength = 0;
    for (int b = 0; b < catalogue.bookCount(); ++b) {
        for (const QString &name : { catalogue.bookFullName[b], catalogue.bookShortName[b] }) {
            // The comparison of lengths is strict, so of two equally long names the first stays.
            // The last test makes sure a character follows the name before it is read below.
            if (name.isEmpty() || name.size() <= nameLength || !text.startsWith(name) || text.size() <= name.size())
                continue;
            // 约一1:9 passes over 约 here, since 一 is no digit, and matches 约一.
            const QChar next = text[name.size()];
            const bool numberFollows
                = isDigit(next) || (next == u'第' && name.size() + 1 < text.size() && isDigit(text[name.size() + 1]));
            if (numberFollows) {
                book = b;
                nameLength = name.size();
            }
        }
    }
    return book;
}

} // namespace

std::optional<VerseReference> parseVerseReference(const QString &typed, const BookCatalogue &catalogue)
{
    QString text;
    for (QChar c : typed) {
        // Digits parted only by a space run together: 约3 16 is read as chapter 316 and fails the
        // chapter check.
        if (!c.isSpace())
            text.append(c);
    }
    qsizetype nameLength = 0;
    const int book = bookOf(text, catalogue, nameLength);
    if (book < 0)
        return std::nullopt;
    const std::optional<std::vector<Token>> tokens = tokenize(QStringView(text).mid(nameLength));
    if (!tokens)
        return std::nullopt;

    TokenReader reader(*tokens);
    const int first = *reader.number(); // the name is followed by a number
    const bool oneChapter = catalogue.chapterCount[book] == 1;
    int chapter = first;
    std::optional<int> firstVerse;
    std::optional<int> lastVerse;
    if (reader.take(Token::Colon)) {
        firstVerse = reader.number();
        if (!firstVerse)
            return std::nullopt;
        reader.take(Token::VerseMark);
    } else if (reader.take(Token::ChapterMark)) {
        firstVerse = reader.number(); // 3章 alone is the whole chapter
        if (firstVerse)
            reader.take(Token::VerseMark);
    } else if (oneChapter) {
        // Jude 3, 犹3节: the number is the verse.
        reader.take(Token::VerseMark);
        // Reached only when no separator follows the number, so 犹1:3 still reads its 1 as the
        // chapter.
        chapter = 1;
        firstVerse = first;
    }
    if (reader.take(Token::Dash)) {
        if (!firstVerse)
            return std::nullopt; // a range of chapters cannot be shown in one group
        const std::optional<int> end = reader.number();
        if (!end)
            return std::nullopt;
        // In 3:16-18 no separator follows and 18 is a verse. In 3:16-4:2 the 4 turns out to be a
        // chapter, so 999 stands for an open end that the final std::min cuts to the last verse of
        // chapter 3.
        if (reader.takeChapterSeparator()) {
            const std::optional<int> endVerse = reader.number();
            if (!endVerse || *end < chapter)
                return std::nullopt;
            // A range into a later chapter shows the rest of the first chapter.
            lastVerse = *end == chapter ? *endVerse : 999;
        } else {
            lastVerse = end;
        }
        reader.take(Token::VerseMark);
    }
    // Leftover tokens, as in 3:16:2, make the text no reference.
    if (!reader.atEnd())
        return std::nullopt;

    if (chapter < 1 || chapter > catalogue.chapterCount[book])
        return std::nullopt;
    const int verses = catalogue.verseCount(book, chapter - 1);
    if (!firstVerse)
        return VerseReference { book, chapter, 1, verses };
    if (*firstVerse < 1 || *firstVerse > verses)
        return std::nullopt;
    // Only the end of a range is cut to size: in a chapter of 36 verses 16-99 becomes 16-36, while
    // a first verse of 99 was rejected above.
    const int last = lastVerse ? *lastVerse : *firstVerse;
    if (last < *firstVerse)
        return std::nullopt;
    return VerseReference { book, chapter, *firstVerse, std::min(last, verses) };
}
