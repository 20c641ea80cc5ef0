/*
 * Drives a whole running program core to check that a verse group can show Chinese, both languages
 * or the translation alone. The fixture puts the module in the program's folder and chooses the
 * translation; a test then shows a reference in group 0 and switches its language, by key or by
 * call. One test compares titles, verse texts and copied text after each switch. The other walks
 * the laid-out labels of a long passage line by line and matches them against the English text.
 */
#include "TranslationFixture.h"

#include "app/KeyBindings.h"
#include "app/TranslationChoice.h"
#include "appearance/DisplayOptions.h"
#include "display/LineBreaker.h"
#include "history/PassageCopy.h"
#include "keyboard/VirtualKey.h"
#include "search/GroupFilling.h"
#include "support/RunningCore.h"

#include <QAction>

using namespace translationtest;

namespace {

// Book numbers count from zero: John, the 43rd book, is 42 and Psalms, the 19th, is 18.
constexpr int bookOfJohn = 42;
constexpr int bookOfPsalms = 18;
constexpr double twipsPerPixel = 15;

// A running program with the WEB chosen as the second translation.
struct Bilingual {
    // Members are initialised in this order, and the two references below point into the running
    // program, so it has to stay first.
    RunningCore running;
    AppCore &core = *running.core;
    TranslationChoice &choice = core.translation();

    Bilingual()
    {
        // The module must be in the program's folder before the translation is chosen, because
        // that is where the program looks for it.
        copySwordModule(running.folder.path());
        EXPECT_TRUE(choice.chooseTranslation(web));
    }

    void show(int book, int chapter, int first, int last)
    {
        // The 0 is the group; every languageOf(0) and setLanguage(0, ...) in these tests refers to
        // the same one.
        showReferenceInGroup(core.groups(), core.services().catalogue(), 0, { book, chapter, first, last });
    }
    bool ctrlL() { return core.keys().keyDown({ vk::letter('L'), vk::Ctrl, {} }); }
    const Passage &passage() { return core.passage().passage(); }
    QString copy(CopyFormat format) { return passageCopyText(passage(), { true, false, false, false }, format); }
};

} // namespace

// Ctrl+L takes group 0 from 中文 to 对照 to the translation alone and back; the title,
// the verses and the copy texts follow, and the choice outlives the run.
TEST(Bilingual, CtrlLCyclesTheLanguagesOfTheCurrentGroup)
{
    Bilingual b;
    b.show(bookOfJohn, 3, 16, 18);
    ASSERT_EQ(b.passage().titleCount, 1);
    EXPECT_EQ(b.passage().titleCaption[0], QStringLiteral("约翰福音3章16－18节"));
    // Copied by value, because passage() refers to the live passage and each switch of language
    // changes it; the copy texts below still need these verses.
    const std::vector<QString> chinese = b.passage().verseText[0];

    EXPECT_TRUE(b.ctrlL());
    EXPECT_EQ(b.choice.languageOf(0), PassageLanguage::Both);
    EXPECT_EQ(b.passage().titleCaption[0], QStringLiteral("约翰福音3章16－18节 / John 3:16-18"));
    const std::vector<QString> english = b.passage().secondText[0];
    // One English text for each of verses 16, 17 and 18. The indexes 0 to 2 used below depend on
    // it, so the test stops here if it fails.
    ASSERT_EQ(english.size(), 3u);
    EXPECT_TRUE(english[0].startsWith(QStringLiteral("For God so loved the world")));
    EXPECT_EQ(b.choice.Mlanguage->text(), QStringLiteral("对照_Ctrl+L"));

    // Both languages, verse by verse, in every format.
    const QString ref = QStringLiteral("【约3:16-18】");
    EXPECT_EQ(b.copy(CopyFormat::Reference), ref);
    // Plain text alternates the languages inside each verse, Chinese first, joined by single
    // spaces after the reference.
    EXPECT_EQ(b.copy(CopyFormat::Text),
        ref + chinese[0] + " " + english[0] + " " + chinese[1] + " " + english[1] + " " + chinese[2] + " "
            + english[2]);
    EXPECT_EQ(b.copy(CopyFormat::NumberedText),
        ref + "16" + chinese[0] + " " + english[0] + " 17" + chinese[1] + " " + english[1] + " 18" + chinese[2] + " "
            + english[2]);
    // Here the verse number is repeated for each language, so three verses give the reference and
    // six numbered lines, the last one also ending in CR LF.
    EXPECT_EQ(b.copy(CopyFormat::NumberedLines),
        ref + "\r\n16" + chinese[0] + "\r\n16" + english[0] + "\r\n17" + chinese[1] + "\r\n17" + english[1] + "\r\n18"
            + chinese[2] + "\r\n18" + english[2] + "\r\n");

    EXPECT_TRUE(b.ctrlL());
    EXPECT_EQ(b.choice.languageOf(0), PassageLanguage::Translation);
    EXPECT_EQ(b.passage().titleCaption[0], QStringLiteral("John 3:16-18"));
    // The copied reference keeps its Chinese form even when the title and the verses are English
    // only.
    EXPECT_EQ(b.copy(CopyFormat::Text), ref + english[0] + " " + english[1] + " " + english[2]);

    // A new run restores what group 0 shows.
    {
        // The first core is still alive while this second one starts on the same services, so the
        // language must have been saved when the key was pressed, not at shutdown.
        AppCore again(*b.running.services);
        EXPECT_EQ(again.translation().languageOf(0), PassageLanguage::Translation);
        EXPECT_EQ(again.translation().translation(), web);
    }
    EXPECT_TRUE(b.ctrlL());
    EXPECT_EQ(b.choice.languageOf(0), PassageLanguage::Chinese);
    EXPECT_EQ(b.passage().titleCaption[0], QStringLiteral("约翰福音3章16－18节"));
    EXPECT_TRUE(b.passage().secondText[0].empty());
}

// Psalm 119:1-8 in both languages at 1920 x 1080 with the automatic size: the passage
// fits, no English word is cut, no Chinese line starts with a closing mark, and each
// verse's lines in both languages belong to it (the reading highlight lights them
// together).
TEST(Bilingual, PsalmInBothLanguagesFitsWithoutCuttingWords)
{
    Bilingual b;
    b.core.fonts().Cbwfsize.choose(0);
    // Sizes are given in twips: 1920 x 15 = 28800 wide and 1080 x 15 = 16200 high.
    b.core.passage().setDisplaySize(
        1920 * twipsPerPixel, 1080 * twipsPerPixel, 1920 * twipsPerPixel, 1080 * twipsPerPixel);
    b.show(bookOfPsalms, 119, 1, 8);
    ASSERT_TRUE(b.choice.setLanguage(0, PassageLanguage::Both));

    const Passage &passage = b.passage();
    const LabelModel &labels = b.core.passage().labels();
    const LayoutState &state = b.core.passage().layoutState();
    const TextArea &area = b.core.passage().textArea();
    const QString latin = b.core.displayOptions().latinFont();
    ASSERT_EQ(passage.secondText[0].size(), 8u);
    // A floor for the automatic size, since tiny type would meet the fitting checks below without
    // being readable.
    EXPECT_GT(b.core.passage().lastLayout().fontSize, 12);

    // For each verse, `from` marks how far its English text has been matched by the pieces seen so
    // far.
    for (int k = 0; k < 8; ++k) {
        const QString &english = passage.secondText[0][k];
        ASSERT_FALSE(english.isEmpty());
        int from = 0;
        bool chineseSeen = false;
        bool englishSeen = false;
        // First and last line are both included, and the range covers the Chinese and the English
        // lines of the verse.
        for (int i = state.verseFirstLine[0][k]; i <= state.verseLastLine[0][k]; ++i) {
            const DisplayLabel &piece = labels.line(i);
            EXPECT_LE(piece.left + piece.width, area.leftMargin + area.textWidth + 1) << piece.caption.toStdString();
            EXPECT_LE(piece.bottom(), area.topMargin + area.textHeight) << "the passage fits";
            // The font family is what tells the languages apart: a piece in the Latin font is
            // taken as English, any other as Chinese.
            if (piece.fontFamily != latin) {
                chineseSeen = true;
                // Only a piece at the left margin begins a line, so a closing mark further right
                // is fine. Both positions are rounded because they are fractional.
                if (qRound(piece.left) == qRound(area.leftMargin) && !piece.caption.isEmpty()) {
                    EXPECT_FALSE(LineBreaker::isClosingMark(piece.caption[0])) << piece.caption.toStdString();
                }
                continue;
            }
            englishSeen = true;
            // Searching from the end of the previous piece keeps repeated words in order. With
            // "God so loved" split into "God so" and "loved", the first matches 0 to 6, the second
            // is found at 7 after the space and ends at 12, the full length.
            const int at = int(english.indexOf(piece.caption, from));
            ASSERT_GE(at, 0) << piece.caption.toStdString();
            EXPECT_TRUE(at == 0 || english[at - 1].isSpace()) << piece.caption.toStdString();
            const int end = at + int(piece.caption.size());
            EXPECT_TRUE(end == english.size() || english[end].isSpace()) << piece.caption.toStdString();
            from = end;
        }
        EXPECT_TRUE(chineseSeen && englishSeen) << "verse " << k + 1;
        // The last piece has to end at the verse's last character, so a lost tail is caught here.
        EXPECT_EQ(from, english.size()) << "verse " << k + 1 << " is shown whole";
    }
}
