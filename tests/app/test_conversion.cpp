/*
 * Checks the conversion between simplified and traditional Chinese on short strings in both
 * directions, on a whole Bible read in step from two parallel files, and on the table of fixed
 * words. JToF and FToJ convert even on a Script built with false, while ui() and
 * ApplyTraditionalTexts follow that flag. The whole-text test tolerates a limited number of
 * differing verses but no change of length.
 */
#include "data/FixedTexts.h"
#include "data/Script.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(Conversion, SimplifiedAndTraditionalRoundTrip)
{
    const Script script(false);
    const struct {
        const char *simplified;
        const char *traditional;
    } cases[] = {
        { "圣经", "聖經" },
        { "诗篇23篇，约翰福音3:16。", "詩篇23篇，約翰福音3:16。" },
        { "Sorvel 5.20 -- SP2 (abc)!", "Sorvel 5.20 -- SP2 (abc)!" },
        { "摩西五经", "摩西五經" },
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf8(c.simplified);
        const QString t = QString::fromUtf8(c.traditional);
        EXPECT_EQ(script.JToF(s), t) << c.simplified;
        EXPECT_EQ(script.FToJ(t), s) << c.traditional;
        EXPECT_EQ(script.JToF(t), t) << "converting twice is harmless";
    }
    EXPECT_EQ(script.ui(QStringLiteral("提示：")), QStringLiteral("提示："));
    EXPECT_EQ(Script(true).ui(QStringLiteral("圣经语音 没有安装或没全部安装！")),
        QStringLiteral("聖經語音 沒有安裝或沒全部安裝！"));
}

// Every verse keeps its length in characters, and the result is close to the shipped
// traditional text (the Taiwan tables differ from it in about 2,000 verses).
TEST(Conversion, WholeBibleKeepsLengthsAndMatchesTheTraditionalText)
{
    QFile simplified(QStringLiteral(SORVEL_TEST_DATA_DIR "/cuv-simplified.tsv"));
    QFile traditional(QStringLiteral(SORVEL_TEST_DATA_DIR "/cuv-traditional.tsv"));
    ASSERT_TRUE(simplified.open(QIODevice::ReadOnly));
    ASSERT_TRUE(traditional.open(QIODevice::ReadOnly));
    const Script script(false);
    int differing = 0;
    // One line is taken from each file per turn, so line n of both must hold the same verse; a
    // line extra in one file would shift all later comparisons.
    while (!simplified.atEnd()) {
        // Drops the first three tab-separated fields and keeps the rest as the verse.
        const QString s = QString::fromUtf8(simplified.readLine()).section(QLatin1Char('\t'), 3).trimmed();
        const QString t = QString::fromUtf8(traditional.readLine()).section(QLatin1Char('\t'), 3).trimmed();
        const QString converted = script.JToF(s);
        // Counts code points, since a rare character outside the basic plane takes two QChars but
        // is one character.
        ASSERT_EQ(converted.toUcs4().size(), s.toUcs4().size()) << s.toStdString();
        QString comparable = converted;
        comparable.replace(QChar(0x30FB), QChar(0x2027)).replace(QChar(0x2015), QChar(0x2500));
        // The comparison adds 1 for a differing verse and 0 for an equal one.
        differing += comparable != t;
    }
    EXPECT_LT(differing, 2500);
}

TEST(Conversion, FixedWordsFollowTheScript)
{
    FixedTexts simplified;
    ApplyTraditionalTexts(simplified, Script(false));
    FixedTexts traditional;
    ApplyTraditionalTexts(traditional, Script(true));
    EXPECT_EQ(simplified.categoryNames[0], QStringLiteral("摩西五经"));
    EXPECT_EQ(traditional.categoryNames[0], QStringLiteral("摩西五經"));
    EXPECT_EQ(traditional.psalmUnit, QStringLiteral("篇"));
    EXPECT_EQ(traditional.verseUnit, QStringLiteral("節"));
    EXPECT_EQ(traditional.backgroundFolder, QStringLiteral("背景图")); // the folder keeps its name on disk
}
