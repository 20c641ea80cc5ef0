#pragma once

#include "platform/Clock.h"
#include <QObject>
#include <QStringList>

#include <QObject>

#include <memory>

#include <string>

class BookCatalogue;
class VerseGroups;

// The letter input: the operator types a book's letter code, picks a candidate, then
// the chapter, first and last verse; the line rewrites itself into the book's full name
// followed by 12：3－5 and drives the current verse group one level at a time through
// the same selectors the mouse uses. Characters are counted by code point.
class LetterInput : public QObject {
    Q_OBJECT

public:
    enum class Mode { Book, Chapter, FirstVerse, LastVerse }; // "book", "z", "j", "jend"

    static constexpr char16_t chapterSeparator = u'\uFF1A'; // "："
    static constexpr char16_t verseSeparator = u'\uFF0D'; // "－"
    static constexpr char16_t backspace = u'\b';

    // `shortNames` is "诗歌箴言雅歌" followed by its form in the script of the run: a
    // two-character name found in it from the second character on closes the list.
    LetterInput(const BookCatalogue &catalogue, VerseGroups &groups, const QString &shortNames,
        Clock &clock = Clock::system(), QObject *parent = nullptr);

    // A character typed at the main window. Opens the line when some book code begins
    // with it and the line is closed; the caller has already checked that the pen canvas
    // is hidden and continuous reading is not running.
    bool tryOpen(char32_t key);
    // A character typed into the open line (Backspace is u'\b').
    void keyPress(char32_t key);
    // A click on candidate `row`.
    void chooseCandidate(int row);
    // Enter, Esc, focus loss, the history list, a click on the display.
    void close();
    // Focus left the line or the list for another control: closes unless the line
    // changed within the last 100 ms.
    void focusLeft();

    bool isOpen() const { return m_open; }
    bool listVisible() const { return m_open && m_listVisible; }
    QString text() const { return QString::fromStdU32String(m_T); }
    Mode mode() const { return m_mode; }
    int prefixLength() const { return m_P; }
    const QStringList &candidates() const { return m_candidates; }
    int selectedCandidate() const { return m_selectedCandidate; }

    // The separator keys of the grammar.
    static bool isSeparator(char32_t key);

signals:
    // The line's text, the list's visibility or the line's visibility changed.
    void changed();
    void candidatesChanged();

private:
    void backspaceKey();
    void keyWithBook(char32_t key);
    void keyWithoutBook(char32_t key);
    void chooseCandidateRow(int row, bool completeOneChapter);

    void setText(std::u32string text);
    void append(char32_t c) { setText(m_T + c); }
    void textChanged();
    void fillCandidates(const QString &codeStart);
    void setListVisible(bool visible);
    int limit() const;
    std::u32string number() const { return m_T.substr(std::min<size_t>(m_P, m_T.size())); }
    bool endsWith(char32_t c) const { return !m_T.empty() && m_T.back() == c; }
    bool endsWithDigit() const;
    int bookOfCandidate(int row) const;

    const BookCatalogue &m_catalogue;
    VerseGroups &m_groups;
    QString m_shortNames;

    bool m_open = false;
    bool m_listVisible = false;
    std::u32string m_T;
    int m_P = 0; // inputPrefixLen
    Mode m_mode = Mode::Book; // inputMode
    std::u32string m_bookName; // inputBookName
    QString m_bookPy; // inputBookPy
    QStringList m_candidates; // ListIn
    int m_selectedCandidate = -1;
    std::unique_ptr<Timer> TWait10;
};
