/*
 * Reads a reference key by key and carries it straight into the current verse group. m_T is the
 * line as typed so far, m_mode the part being typed, and m_P the place where its number starts, or
 * 0 while no book is chosen. keyPress() leads to edits of the line, and textChanged() then moves
 * the group's selectors to match. Since textChanged() reads m_mode, m_P and m_bookName, a step
 * that changes their meaning sets them before the text.
 */
#include "selection/LetterInput.h"

#include "data/BookCatalogue.h"
#include "selection/VerseGroups.h"

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The digits at the start of the text as a number; none read as 0. Numbers here never
// exceed a list's length, so the cap only guards against nonsense.
int leadingNumber(const std::u32string &text)
{
    int value = 0;
    for (char32_t c : text) {
        if (!isDigit(c) || value > 100000)
            break;
        value = value * 10 + int(c - U'0');
    }
    return value;
}

std::u32string toU32(const QString &text)
{
    return text.toStdU32String();
}

// One character in capitals (a simple mapping, so one character stays one character).
QString capital(char32_t key)
{
    return QString::fromStdU32String(std::u32string(1, QChar::toUpper(key)));
}

} // namespace

LetterInput::LetterInput(
    const BookCatalogue &catalogue, VerseGroups &groups, const QString &shortNames, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_groups(groups)
    , m_shortNames(shortNames)
    , TWait10(clock.createTimer())
{
    // While it runs, losing the focus does not close the line (a click on the list).
    TWait10->setSingleShot(true);
    // Restarted at each change of the line, so focus lost within 100 ms of it leaves the line
    // open.
    TWait10->setInterval(100);
}

bool LetterInput::isSeparator(char32_t key)
{
    static const std::u32string separators = U" -_/,.:;：；-——，。";
    return separators.find(key) != std::u32string::npos;
}

bool LetterInput::tryOpen(char32_t key)
{
    if (m_open)
        return false;
    const QString letter = capital(key);
    if (!m_catalogue.pyIndex.contains(QLatin1Char('+') + letter))
        return false;
    m_P = 0;
    m_open = true;
    m_listVisible = true;
    m_candidates.clear();
    m_selectedCandidate = -1;
    // close() keeps the old text, so opening again with the same single letter can make setText()
    // return early. The list and the signal are therefore handled here directly.
    setText(toU32(letter));
    fillCandidates(letter);
    m_mode = Mode::Book;
    emit changed();
    return true;
}

void LetterInput::close()
{
    if (!m_open)
        return;
    m_open = false;
    emit changed();
}

void LetterInput::focusLeft()
{
    if (!TWait10->isActive())
        close();
}

void LetterInput::keyPress(char32_t key)
{
    if (!m_open)
        return;
    if (key == backspace) {
        backspaceKey();
        return; // no rule of the other steps takes Backspace
    }
    if (m_P > 0)
        keyWithBook(key);
    else
        keyWithoutBook(key);
}

void LetterInput::backspaceKey()
{
    switch (m_mode) {
    case Mode::Book:
        // Two letters are the most that stand here, as a third chooses a book at once; with one
        // letter left the line closes.
        if (m_T.size() == 2) {
            setText(m_T.substr(0, 1));
            fillCandidates(text());
        } else {
            close();
        }
        break;
    case Mode::Chapter:
        // Only the name is left, so Backspace gives up the book: the name goes as a whole and the
        // first two letters of its code return.
        if (m_T == m_bookName) {
            m_mode = Mode::Book;
            m_P = 0;
            const QString twoLetters = m_bookPy.left(2);
            fillCandidates(twoLetters);
            setListVisible(true);
            setText(toU32(twoLetters));
        } else {
            setText(m_T.substr(0, m_T.size() - 1));
        }
        break;
    case Mode::FirstVerse:
        // Removing the separator reopens the chapter. Mode and m_P change first, so that
        // textChanged() takes the digits left as the chapter: for 约翰福音 m_P returns to 4.
        if (endsWith(chapterSeparator)) {
            m_mode = Mode::Chapter;
            m_P = int(m_bookName.size());
        }
        setText(m_T.substr(0, m_T.size() - 1));
        break;
    case Mode::LastVerse:
        if (endsWith(verseSeparator)) {
            m_mode = Mode::FirstVerse;
            // Just behind the chapter separator: after 约翰福音 and a one-digit chapter this is 6.
            m_P = int(m_T.find(chapterSeparator)) + 1;
        }
        setText(m_T.substr(0, m_T.size() - 1));
        break;
    }
}

void LetterInput::keyWithBook(char32_t key)
{
    // "Z" completes the reference; only Backspace may change it afterwards, so the line
    // never reads a chapter or verse that is not the one shown.
    if (endsWith(U'Z'))
        return;

    if (isDigit(key)) {
        const std::u32string typed = number() + key;
        const int value = leadingNumber(typed);
        const int L = limit();
        if (value > 0 && value <= L)
            append(key);
        // When one more digit could not stay within the limit, the number is complete and the
        // separator comes by itself. With 21 chapters, 2 waits since 20 still fits, while 3 moves
        // on to the verse.
        if (L < value * 10) {
            if (m_mode == Mode::FirstVerse) {
                m_mode = Mode::LastVerse;
                append(verseSeparator);
                m_P = int(m_T.size());
            } else if (m_mode == Mode::Chapter) {
                m_mode = Mode::FirstVerse;
                append(chapterSeparator);
                m_P = int(m_T.size());
            }
        }
        return;
    }

    if (key == U'Z' || key == U'z') {
        // Z needs a chapter to work on, so right after the book name it is ignored; in the verse
        // parts it may come at once.
        if (m_mode == Mode::FirstVerse || m_mode == Mode::LastVerse || (m_mode == Mode::Chapter && endsWithDigit()))
            append(U'Z');
        return;
    }

    // Ends a number that could still grow, such as chapter 2 of 21. The digit test keeps a second
    // separator out.
    if (isSeparator(key) && endsWithDigit()) {
        if (m_mode == Mode::FirstVerse) {
            m_mode = Mode::LastVerse;
            append(verseSeparator);
            m_P = int(m_T.size());
        } else if (m_mode == Mode::Chapter) {
            m_mode = Mode::FirstVerse;
            append(chapterSeparator);
            m_P = int(m_T.size());
        }
    }
}

void LetterInput::keyWithoutBook(char32_t key)
{
    const QString extended = text() + capital(key);
    if (m_catalogue.pyIndex.contains(QLatin1Char('+') + extended)) {
        setText(toU32(extended));
        fillCandidates(extended);
        if (m_T.size() == 3)
            chooseCandidateRow(0, true);
        return;
    }
    if (key == U' ') {
        chooseCandidateRow(0, true);
        return;
    }
    if (key >= U'1' && key <= U'9') {
        // A digit straight after the letters takes the first candidate and serves as its chapter.
        // False keeps a one-chapter book from adding its own 1 before the typed one.
        chooseCandidateRow(0, false);
        if (m_P == 0)
            return; // no candidate to choose
        const int d = int(key - U'0');
        const ChoiceList &chapters = m_groups.selector(m_groups.curGroup(), VerseGroups::Chapter);
        // The choice above has already moved the group to the new book, so this asks whether that
        // book has chapter d.
        if (chapters.itemText(d - 1) == QString::number(d))
            append(key);
        if (chapters.count() < d * 10) {
            m_mode = Mode::FirstVerse;
            append(chapterSeparator);
            m_P = int(m_T.size());
        }
        setListVisible(false);
    }
}

void LetterInput::chooseCandidate(int row)
{
    if (!m_open || row < 0 || row >= m_candidates.size())
        return;
    chooseCandidateRow(row, true);
}

void LetterInput::chooseCandidateRow(int row, bool completeOneChapter)
{
    if (row < 0 || row >= m_candidates.size())
        return;
    const std::u32string entry = toU32(m_candidates[row]);
    m_selectedCandidate = row;
    // An entry is a three-letter code, a space and the name, so the name starts at 4 and m_P
    // becomes its length: ABC 约翰福音 has 8 characters and gives 4.
    m_P = int(entry.size()) - 4;
    m_bookPy = QString::fromStdU32String(entry.substr(0, 3));
    m_bookName = entry.substr(4);
    // This selects the book through textChanged(), so the chapter count below is the new book's.
    setText(m_bookName);
    if (completeOneChapter && m_groups.selector(m_groups.curGroup(), VerseGroups::Chapter).count() == 1) {
        append(U'1');
        m_mode = Mode::FirstVerse;
        append(chapterSeparator);
        m_P = int(m_T.size());
    }
}

void LetterInput::setText(std::u32string text)
{
    if (text == m_T)
        return;
    m_T = std::move(text);
    textChanged();
}

// Every change of the line drives the current group's selectors.
void LetterInput::textChanged()
{
    TWait10->start();
    const int g = m_groups.curGroup();
    const ChoiceList &first = m_groups.selector(g, VerseGroups::FirstVerse);

    // Also reached when Backspace removes the last chapter digit: the book is selected again with
    // no chapter.
    if (m_P > 0 && m_T == m_bookName) {
        const int book = bookOfCandidate(m_selectedCandidate >= 0 ? m_selectedCandidate : 0);
        // Categories count from 1 in the catalogue and from 0 in the selectors.
        if (book >= 0)
            m_groups.select(g, { m_catalogue.bookCategory[book] - 1, m_catalogue.bookPosInCategory[book] });
        m_mode = Mode::Chapter;
    } else if (endsWithDigit()) {
        const int N = leadingNumber(number());
        switch (m_mode) {
        case Mode::Chapter:
            m_groups.choose(g, VerseGroups::Chapter, N - 1);
            break;
        case Mode::FirstVerse:
            m_groups.choose(g, VerseGroups::FirstVerse, N - 1);
            break;
        case Mode::LastVerse:
            // The last-verse list starts at the chosen first verse. After 16, typing 18 gives
            // first 1, held at index 0, then 18 - 16 = 2.
            if (first.hasChoice())
                m_groups.choose(g, VerseGroups::LastVerse, std::max(0, N - leadingNumber(toU32(first.text()))));
            break;
        case Mode::Book:
            break;
        }
    }

    if (m_P > 0 && endsWith(U'Z') && first.count() > 0) {
        if (!first.hasChoice())
            m_groups.choose(g, VerseGroups::FirstVerse, 0);
        m_groups.startEndOfChapter();
    }

    const int found = m_shortNames.indexOf(text());
    setListVisible(m_T.size() < 3 && found < 1);
    emit changed();
}

void LetterInput::fillCandidates(const QString &codeStart)
{
    m_candidates.clear();
    m_selectedCandidate = -1;
    for (int b = 0; b < m_catalogue.bookCount(); ++b) {
        if (m_catalogue.bookPy[b].startsWith(codeStart))
            m_candidates << m_catalogue.bookPy[b] + QLatin1Char(' ') + m_catalogue.bookFullName[b];
    }
    emit candidatesChanged();
}

void LetterInput::setListVisible(bool visible)
{
    if (m_listVisible == visible)
        return;
    m_listVisible = visible;
    emit changed();
}

int LetterInput::limit() const
{
    const int g = m_groups.curGroup();
    switch (m_mode) {
    case Mode::Chapter:
        return m_groups.selector(g, VerseGroups::Chapter).count();
    case Mode::FirstVerse:
    case Mode::LastVerse:
        // The last verse is also measured by the first-verse list, which covers the whole chapter;
        // the last-verse list begins only at the chosen start.
        return m_groups.selector(g, VerseGroups::FirstVerse).count();
    case Mode::Book:
        break;
    }
    return 0;
}

bool LetterInput::endsWithDigit() const
{
    return !m_T.empty() && isDigit(m_T.back());
}

int LetterInput::bookOfCandidate(int row) const
{
    if (row < 0 || row >= m_candidates.size())
        return -1;
    // The entry holds no book index, so the name behind code and space is looked up.
    const QString name = m_candidates[row].mid(4);
    for (int b = 0; b < m_catalogue.bookCount(); ++b) {
        if (m_catalogue.bookFullName[b] == name)
            return b;
    }
    return -1;
}
