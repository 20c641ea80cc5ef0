/*
 * Types keys into LetterInput and checks the line's text, its mode, the candidate list and the
 * five choices of the current verse group. A table covers chosen key sequences, each on a fresh
 * fixture, because choices stay in the group after the line closes. A random walk then sends
 * 100000 keys through one fixture and tests each open line against a regular expression of the
 * grammar. Text and choices are checked together, since a refused number may stand in one without
 * changing the other.
 */
#include "SelectionFixture.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

using Mode = LetterInput::Mode;

struct KeyCase {
    const char *name;
    QString keys; // "\b" is Backspace; a leading '#' chooses candidate <digit> after the keys
    QString text; // T
    Mode mode;
    bool listVisible;
    // Indices count from 0 and -1 means nothing is chosen. Cbjend counts from the first verse, not
    // from verse 1: for 12：3－5 the last three values are 11, 2 and 5 - 3 = 2.
    std::array<int, 5> selection; // Cbgp, Cbbook, Cbz, Cbj, Cbjend of the current group
};

const Mode Book = Mode::Book, Chapter = Mode::Chapter, First = Mode::FirstVerse, Last = Mode::LastVerse;

const std::vector<KeyCase> &keyCases()
{
    // A digit that would carry a number past its list starts the next part. In csj1235 the 12 is a
    // chapter, 123 is not, so 3 becomes the first verse; 35 exceeds the 20 verses, so 5 becomes
    // the end verse. If the very first chapter digit is too large, as in yd2, the colon is written
    // without a number and no chapter is chosen.
    static const std::vector<KeyCase> cases = {
        // A book of 50 chapters whose chapter 12 has 20 verses: 创世记 12：3－5.
        { "worked example", u"csj1235"_qs, u"创世记12：3－5"_qs, Last, false, { 0, 0, 11, 2, 2 } },
        { "upper case and separators", u"YHF3 16 18"_qs, u"约翰福音3：16－18"_qs, Last, false, { 5, 3, 2, 15, 2 } },
        { "one chapter by third letter", u"yds"_qs, u"犹大书1："_qs, First, false, { 7, 7, 0, -1, -1 } },
        { "one chapter by space", u"yd "_qs, u"犹大书1："_qs, First, false, { 7, 7, 0, -1, -1 } },
        { "one chapter by click", u"yh#2"_qs, u"约翰二书1："_qs, First, false, { 7, 5, 0, -1, -1 } },
        { "digit after letters", u"yh3"_qs, u"约翰福音3："_qs, First, false, { 5, 3, 2, -1, -1 } },
        { "refused chapter digit blocks the verses", u"ldj5321z"_qs, u"路得记：－Z"_qs, Last, false,
            { 1, 2, -1, -1, -1 } },
        { "digit beyond a short book", u"yd2"_qs, u"犹大书："_qs, First, false, { 7, 7, -1, -1, -1 } },
        { "zero first is refused", u"yhf0"_qs, u"约翰福音"_qs, Chapter, false, { 5, 3, -1, -1, -1 } },
        { "zero first verse is refused", u"yhf30"_qs, u"约翰福音3："_qs, First, false, { 5, 3, 2, -1, -1 } },
        { "Z after a chapter", u"yhf1z"_qs, u"约翰福音1Z"_qs, Chapter, false, { 5, 3, 0, 0, 50 } },
        { "nothing follows Z", u"yhf1z5-"_qs, u"约翰福音1Z"_qs, Chapter, false, { 5, 3, 0, 0, 50 } },
        { "Z after a first verse", u"yhf3 16z"_qs, u"约翰福音3：16－Z"_qs, Last, false, { 5, 3, 2, 15, 20 } },
        { "Z after a colon", u"yhf3 z"_qs, u"约翰福音3：Z"_qs, First, false, { 5, 3, 2, 0, 35 } },
        { "Backspace from z to two letters", u"yhf\b"_qs, u"YH"_qs, Book, true, { 5, 3, -1, -1, -1 } },
        { "Backspace to one letter", u"yhf\b\b"_qs, u"Y"_qs, Book, true, { 5, 3, -1, -1, -1 } },
        { "Backspace back through the modes", u"yhf3 16 18\b\b\b"_qs, u"约翰福音3：16"_qs, First, false,
            { 5, 3, 2, 15, 0 } },
        { "Backspace removes a refused chapter's colon", u"ldj5\b2"_qs, u"路得记2："_qs, First, false,
            { 1, 2, 1, -1, -1 } },
        { "separator in z", u"csj1-"_qs, u"创世记1："_qs, First, false, { 0, 0, 0, -1, -1 } },
        { "separator in j", u"csj1_3/"_qs, u"创世记1：3－"_qs, Last, false, { 0, 0, 0, 2, 0 } },
        { "separator in jend does nothing", u"csj1：3，5。"_qs, u"创世记1：3－5"_qs, Last, false, { 0, 0, 0, 2, 2 } },
        { "separator without a digit does nothing", u"csj;"_qs, u"创世记"_qs, Chapter, false, { 0, 0, -1, -1, -1 } },
        { "end verse below the first", u"csj1:5-3"_qs, u"创世记1：5－3"_qs, Last, false, { 0, 0, 0, 4, 0 } },
        { "Psalm 119", u"sp 119:105-112"_qs, u"诗篇119：105－112"_qs, Last, false, { 2, 1, 118, 104, 7 } },
        { "two-letter name keeps the list", u"sp "_qs, u"诗篇"_qs, Chapter, true, { 2, 1, -1, -1, -1 } },
        { "箴言 closes the list", u"zy "_qs, u"箴言"_qs, Chapter, false, { 2, 2, -1, -1, -1 } },
        { "unknown letters are ignored", u"yqv"_qs, u"Y"_qs, Book, true, { -1, -1, -1, -1, -1 } },
    };
    return cases;
}

// The order has to match KeyCase::selection, as the arrays are compared element by element.
std::array<int, 5> selection(const VerseGroups::Group &g)
{
    return { g.Cbgp.index(), g.Cbbook.index(), g.Cbz.index(), g.Cbj.index(), g.Cbjend.index() };
}

} // namespace

TEST(LetterInput, KeystrokesDriveTheCurrentGroup)
{
    for (const KeyCase &c : keyCases()) {
        SCOPED_TRACE(c.name);
        SelectionFixture f;
        // The # splits a case: yh#2 types yh and then passes 2 to chooseCandidate.
        const qsizetype click = c.keys.indexOf(QLatin1Char('#'));
        f.type(click < 0 ? c.keys : c.keys.left(click));
        if (click >= 0)
            f.input->chooseCandidate(c.keys.mid(click + 1).toInt());
        if (c.text.endsWith(QLatin1Char('Z'))) { // the end of the chapter is chosen 15 ms later
            // Waiting runs the event loop, which the delayed choice needs. For 约翰福音3：16－Z the
            // awaited index is 36 - 16 = 20; where Z was refused the expected -1 is already there.
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.current().Cbjend.index() == c.selection[4]; }, 1000));
        }
        EXPECT_TRUE(f.input->isOpen());
        EXPECT_EQ(f.input->text(), c.text);
        EXPECT_EQ(f.input->mode(), c.mode);
        EXPECT_EQ(f.input->listVisible(), c.listVisible);
        EXPECT_EQ(selection(f.current()), c.selection);
    }
}

TEST(LetterInput, OpensOnlyOnACodeLetterAndClosesOnBackspaceOfOneLetter)
{
    SelectionFixture f;
    EXPECT_FALSE(f.input->tryOpen(U'v')); // no code begins with V
    EXPECT_FALSE(f.input->tryOpen(U'1'));
    EXPECT_FALSE(f.input->tryOpen(U'ß')); // its capitals are two letters
    ASSERT_TRUE(f.input->tryOpen(U'g'));
    EXPECT_EQ(f.input->candidates(), QStringList({ u"GLQ 哥林多前书"_qs, u"GLH 哥林多后书"_qs, u"GLX 歌罗西书"_qs }));
    // While the line is open, further keys have to go through keyPress(), as the fixture's type()
    // does.
    EXPECT_FALSE(f.input->tryOpen(U'y')); // already open
    f.input->keyPress(LetterInput::backspace);
    EXPECT_FALSE(f.input->isOpen());
}

TEST(LetterInput, WorksOnTheCurrentGroupAndLeavesItsSelectionWhenClosed)
{
    SelectionFixture f;
    // Made current before typing, because the line writes its choices into the current group.
    f.groups->MakeCurrent(2);
    f.type(u"mtf5 3-12"_qs);
    f.input->close();
    EXPECT_FALSE(f.input->isOpen());
    const VerseGroups::Group &g2 = std::as_const(*f.groups).group(2);
    EXPECT_EQ(g2.Cbbook.text(), u"太"_qs);
    // The text is the verse number; the index behind it would be 12 - 3 = 9.
    EXPECT_EQ(g2.Cbjend.text(), u"12"_qs);
    // Group 0 was not current, so it still has no choice.
    EXPECT_EQ(std::as_const(*f.groups).group(0).Cbgp.index(), -1);
    EXPECT_GT(f.host.shows, 0);
}

// Random keys from the grammar's alphabet never leave a line the grammar could not have
// written, and never choose beyond a list.
TEST(LetterInput, RandomKeystrokesKeepTheLineParseable)
{
    SelectionFixture f;
    // Letters, digits (weighted so that numbers get typed), separators and Z.
    const std::u32string alphabet = U"abcdefghijklmnopqrstuvwxyzYHFSP0123456789012345678901234567890123456789"
                                    U" -_/,.:;：；——，。Z";
    QRandomGenerator random(20261215);
    QStringList names;
    // Escaped, because the names are joined into one alternation of the pattern below.
    for (const QString &name : f.catalogue.bookFullName)
        names << QRegularExpression::escape(name);
    // After the book come an optional chapter, then Z or a colon, an optional verse, then Z or a
    // dash and an optional end. The numbers are optional because a refused digit can leave its
    // separator alone, as in 路得记：－Z. No number begins with 0, and the nesting allows a dash only
    // after a colon.
    const QRegularExpression withBook(
        u"^(%1)([1-9][0-9]*)?(Z|：([1-9][0-9]*)?(Z|－([1-9][0-9]*)?Z?)?)?$"_qs.arg(names.join(u'|')));
    // In book mode the line holds one or two letters; a third completes the code and moves on.
    const QRegularExpression letters(u"^[A-Z]{1,2}$"_qs);

    std::array<int, 4> seen {};
    for (int n = 0; n < 100000; ++n) {
        // Backspace often enough to walk back through the modes; now and then Enter.
        const int dice = random.bounded(100);
        // About one key in five is a Backspace, and one roll in a hundred closes the line instead
        // of sending the key.
        const char32_t key = dice < 20 ? U'\b' : alphabet[random.bounded(int(alphabet.size()))];
        if (dice == 99)
            f.input->close();
        else if (!f.input->isOpen())
            f.input->tryOpen(key);
        else
            f.input->keyPress(key);
        // The delayed choice after Z needs the event loop. Running it only now and then also lets
        // further keys arrive before that choice is made.
        if (n % 997 == 0)
            QCoreApplication::processEvents();
        // The group changes only while the line is closed, so a line finishes in the group where
        // it was opened.
        if (!f.input->isOpen() && n % 7 == 0)
            f.groups->MakeCurrent(random.bounded(4));

        const QString T = f.input->text();
        if (f.input->isOpen()) {
            // Uses the mode as an array index, so the four modes must keep the values 0 to 3.
            ++seen[int(f.input->mode())];
            const bool bookMode = f.input->mode() == Mode::Book;
            ASSERT_EQ(bookMode, f.input->prefixLength() == 0) << qPrintable(T);
            ASSERT_TRUE((bookMode ? letters : withBook).match(T).hasMatch()) << n << ' ' << qPrintable(T);
            const int colon = int(T.indexOf(QChar(LetterInput::chapterSeparator)));
            const int dash = int(T.indexOf(QChar(LetterInput::verseSeparator)));
            if (!bookMode) {
                // The dash is tested first, because a line with a dash also contains a colon.
                const Mode expected = dash >= 0 ? Mode::LastVerse : colon >= 0 ? Mode::FirstVerse : Mode::Chapter;
                ASSERT_EQ(f.input->mode(), expected) << qPrintable(T);
            }
            // The number being typed is the one chosen.
            if (!T.isEmpty() && T.back().isDigit()) {
                // The prefix ends where the current number begins: in 约翰福音3：16 it is 6 characters
                // long, leaving 16, so index 15 must be chosen. The end verse is not compared,
                // since a number below the first verse may stand in the line without being the
                // choice.
                const int number = T.mid(f.input->prefixLength()).toInt();
                if (f.input->mode() == Mode::Chapter) {
                    ASSERT_EQ(f.current().Cbz.index(), number - 1) << qPrintable(T);
                } else if (f.input->mode() == Mode::FirstVerse) {
                    ASSERT_EQ(f.current().Cbj.index(), number - 1) << qPrintable(T);
                }
            }
        }
        // Checks all groups, not just the current one. An index of -1 passes even for an empty
        // list.
        for (int g = 0; g < verseGroupCount; ++g) {
            const VerseGroups::Group &group = std::as_const(*f.groups).group(g);
            for (const ChoiceList *list : { &group.Cbgp, &group.Cbbook, &group.Cbz, &group.Cbj, &group.Cbjend })
                ASSERT_LT(list->index(), list->count());
        }
    }
    // The walk reaches every mode often, so the checks above were exercised.
    for (int count : seen)
        EXPECT_GT(count, 2000);
    std::printf("keys seen in modes book, z, j, jend: %d %d %d %d\n", seen[0], seen[1], seen[2], seen[3]);
}
