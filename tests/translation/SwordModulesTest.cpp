/*
 * Checks how SWORD Bible modules are found, listed and read into one fixed numbering of 31102
 * verses, where a verse's serial number minus one is its index. The installed modules serve the
 * ordinary cases; a damaged module and a tiny Synodal one are written into temporary folders that
 * are passed to the library. Most tests open the library, which yields a null result and an error
 * text on failure, and then list or read modules. The markup test calls the plain-text conversion
 * directly.
 */
#include "TranslationFixture.h"

#include "platform/SwordModules.h"

#include <QTemporaryDir>

#include <rawtext.h>
#include <versekey.h>

#include <algorithm>

using namespace translationtest;

// The numbering listed is the one the module itself uses, not the one its verses are converted to
// on reading.
TEST(SwordModules, ListsTheInstalledBiblesWithTheirOwnNumbering)
{
    QString error;
    // With no folders given, the installed modules are found; giving folders replaces that search,
    // as the damaged-library test shows.
    auto modules = swordlibrary::open(QStringLiteral(SORVEL_PROGRAM_DIR), {}, &error);
    ASSERT_TRUE(modules) << error.toStdString();
    const std::vector<BibleModuleInfo> bibles = modules->list();
    auto find = [&bibles](const QString &name) {
        return std::find_if(bibles.begin(), bibles.end(), [&name](const BibleModuleInfo &b) { return b.name == name; });
    };
    // A missing name gives end(), so both checks have to pass before the results are dereferenced.
    ASSERT_NE(find(web), bibles.end());
    ASSERT_NE(find(kjv), bibles.end());
    EXPECT_EQ(find(web)->abbreviation, QStringLiteral("WEB"));
    EXPECT_EQ(find(web)->versification, QStringLiteral("NRSVA"));
    EXPECT_FALSE(find(web)->version.isEmpty());
    EXPECT_EQ(find(kjv)->versification, QStringLiteral("KJV"));
}

// The WEB numbers its verses by the NRSVA: read in our (KJV) numbering, John 3:16 is
// where ours is, and Acts 8:37, which the WEB leaves out, stays empty.
TEST(SwordModules, ReadsTheWebInOurNumbering)
{
    // This text is shared by all tests in the program that ask for the same name, and it is read
    // only on first use.
    const BibleModuleText &text = installedText(web);
    ASSERT_EQ(text.verses.size(), 31102u);
    EXPECT_TRUE(
        text.verses[johnThreeSixteen - 1].startsWith(QStringLiteral("For God so loved the world, that he gave")))
        << text.verses[johnThreeSixteen - 1].toStdString();
    // A footnote between two words leaves the space they had.
    EXPECT_EQ(text.verses[0], QStringLiteral("In the beginning, God created the heavens and the earth."));
    // Index 2 is Genesis 1:3; its curly quotes are part of the text and have to survive the
    // removal of markup.
    EXPECT_TRUE(text.verses[2].contains(QStringLiteral("“Let there be light,”"))) << text.verses[2].toStdString();
    EXPECT_TRUE(text.verses[actsEightThirtySeven - 1].isEmpty());
    // At least Acts 8:37 counts as missing. The upper limit would catch a conversion that lost
    // whole runs of verses instead of the few left out.
    EXPECT_GT(text.missingVerses, 0);
    EXPECT_LT(text.missingVerses, 20);
    // The key counts books from zero, so John, the 43rd, is 42.
    EXPECT_EQ(text.bookNames.value(42), QStringLiteral("John"));
}

// Tags around words vanish and keep their content, while footnotes and titles go together with
// theirs. Where a note or a poetry line break stood between two words, exactly one space remains:
// "Blessed," and "who" become "Blessed, who". Paragraph signs go too, entities are decoded, and
// angle brackets that came from entities are dropped, so "&lt;x&gt;" ends as "x". A tag cut off by
// the end of the text is removed up to that end.
TEST(SwordModules, StoredMarkupBecomesPlainText)
{
    const struct {
        const char *raw;
        const char *plain;
    } cases[] = {
        { "<w lemma=\"strong:H0430\">God</w><note placement=\"foot\">Elohim</note><w>created</w>", "God created" },
        { "<q marker=\"\" who=\"Jesus\">¶ <w lemma=\"strong:G1063\">For</w> God</q>", "For God" },
        { "<title type=\"psalm\">ALEPH</title> <l sID=\"a\"/>Blessed,<l eID=\"a\"/><l sID=\"b\"/>who", "Blessed, who" },
        { "Peace<RF>some footnote<Rf> be to you &amp; yours", "Peace be to you & yours" },
        { "<WH0430>God <FR>said<Fr> &lt;x&gt;", "God said x" },
        { "“Let there be light,” and <transChange type=\"added\">there</transChange> was",
            "“Let there be light,” and there was" },
        { "broken <w lemma=\"strong:G1", "broken" },
    };
    // The conversion is static, so these cases need no library and no module.
    for (const auto &c : cases)
        EXPECT_EQ(SwordModules::plainVerse(QString::fromUtf8(c.raw)), QString::fromUtf8(c.plain)) << c.raw;
}

// No library, an empty folder, a damaged module: nothing is offered or the reading
// fails with a reason, and nothing crashes.
TEST(SwordModules, MissingOrDamagedLibrariesOfferNothing)
{
    QString error;
    EXPECT_FALSE(swordlibrary::open(QStringLiteral("/nonexistent/folder"), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    QTemporaryDir damaged;
    QDir dir(damaged.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("mods.d")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("modules/texts/ztext/broken")));
    QFile conf(dir.filePath(QStringLiteral("mods.d/broken.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The configuration is well formed and names a Bible, so the damage lies in the data files
    // alone.
    conf.write("[Broken]\nDataPath=./modules/texts/ztext/broken/\nModDrv=zText\nVersification=KJV\n"
               "SourceType=OSIS\nCompressType=ZIP\nBlockType=BOOK\nLang=en\nVersion=1\n");
    conf.close();
    // All six index and text files exist, but they hold filler bytes; a mere check for missing
    // files would not notice the damage.
    for (const char *file : { "nt.bzs", "nt.bzv", "nt.bzz", "ot.bzs", "ot.bzv", "ot.bzz" }) {
        QFile part(dir.filePath(QStringLiteral("modules/texts/ztext/broken/") + QLatin1String(file)));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write(QByteArray(37, '\x7f'));
    }
    QFile commentary(dir.filePath(QStringLiteral("mods.d/notes.conf")));
    ASSERT_TRUE(commentary.open(QIODevice::WriteOnly));
    // A commentary driver with no data behind it: it must be left out because of its kind.
    commentary.write("[Notes]\nDataPath=./modules/comments/zcom/notes/\nModDrv=zCom\nLang=en\n");
    commentary.close();

    // One folder in the list does not exist and another holds a damaged module, yet opening still
    // has to succeed; failures belong to the single reads below.
    auto modules = swordlibrary::open(
        QStringLiteral(SORVEL_PROGRAM_DIR), { QStringLiteral("/nonexistent/sword"), damaged.path() }, &error);
    ASSERT_TRUE(modules);
    const std::vector<BibleModuleInfo> bibles = modules->list();
    // The commentary is not a translation.
    for (const BibleModuleInfo &bible : bibles)
        EXPECT_NE(bible.name, QStringLiteral("Notes"));
    BibleModuleText text;
    EXPECT_FALSE(modules->read(QStringLiteral("Notes"), text, {}, &error));
    EXPECT_FALSE(modules->read(QStringLiteral("Broken"), text, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The module is installed in the program's default place, but that place is not searched once
    // folders are given.
    EXPECT_FALSE(modules->read(web, text, {}, &error)) << "only the folders given are read";
}

namespace {

// Serial number in our numbering of a reference such as "Ps 23:1".
int serialOf(const char *reference)
{
    sword::VerseKey target;
    // The numbering has to be set before the text is parsed, since the reference is interpreted by
    // the numbering in force.
    target.setVersificationSystem("KJV");
    target.setText(reference);
    sword::VerseKey key;
    key.setVersificationSystem("KJV");
    key.setAutoNormalize(true);
    int serial = 1;
    // Counts verses from Genesis 1:1, which is 1, until the target is reached; Genesis 1:3 takes
    // two steps and gives 3. The limit ends the walk for a target that is never reached, with
    // 31103 as the result.
    for (key.setPosition(sword::TOP); key.compare(target) < 0 && serial <= 31102; key.increment())
        ++serial;
    return serial;
}

} // namespace

// A module numbered the Russian way (Synodal): its Psalm 22 is our Psalm 23, and
// 1 Samuel 20:43, a verse our numbering does not have, joins our 1 Samuel 20:42.
TEST(SwordModules, ReadsAnotherVersificationInOurNumbering)
{
    QTemporaryDir library;
    QDir dir(library.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("mods.d")));
    const QString data = dir.filePath(QStringLiteral("modules/texts/rawtext/synodal/"));
    ASSERT_TRUE(dir.mkpath(data));
    QFile conf(dir.filePath(QStringLiteral("mods.d/synodal.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Synodal]\nDataPath=./modules/texts/rawtext/synodal/\nModDrv=RawText\nVersification=Synodal\n"
               "SourceType=OSIS\nEncoding=UTF-8\nLang=en\nVersion=2.1\n");
    conf.close();
    // Creates the empty data files, which have to exist before the module can be opened for
    // writing; 0 means success.
    ASSERT_EQ(sword::RawText::createModule(data.toLocal8Bit().constData(), "Synodal"), 0);
    {
        // The enclosing block destroys this writer, and so closes its files, before the library
        // opens the same module for reading.
        sword::RawText module(data.toLocal8Bit().constData(), "Synodal", nullptr, nullptr, sword::ENC_UTF8,
            sword::DIRECTION_LTR, sword::FMT_OSIS, "en", "Synodal");
        const struct {
            const char *reference;
            const char *text;
        } verses[] = {
            { "Ps 22:1", "The Lord is my <w lemma=\"strong:H7462\">shepherd</w>." },
            { "1Sam 20:42", "Go in peace." },
            { "1Sam 20:43", "And David went." },
        };
        for (const auto &v : verses) {
            // A key made by the module follows the module's own numbering, so 1 Samuel 20:43 is a
            // real verse here. The caller owns it and deletes it after the entry is written.
            sword::VerseKey *key = static_cast<sword::VerseKey *>(module.createKey());
            key->setText(v.reference);
            module.setKey(*key);
            module.setEntry(v.text);
            delete key;
        }
    }

    QString error;
    auto modules = swordlibrary::open(QStringLiteral(SORVEL_PROGRAM_DIR), { library.path() }, &error);
    ASSERT_TRUE(modules) << error.toStdString();
    BibleModuleText text;
    ASSERT_TRUE(modules->read(QStringLiteral("Synodal"), text, {}, &error)) << error.toStdString();
    // Written as Psalm 22:1 in the module's numbering, looked up as Psalm 23:1 in ours, with the
    // word markup removed.
    EXPECT_EQ(text.verses[serialOf("Ps 23:1") - 1], QStringLiteral("The Lord is my shepherd."));
    // The two verses are joined in order with one space between them.
    EXPECT_EQ(text.verses[serialOf("1Sam 20:42") - 1], QStringLiteral("Go in peace. And David went."));
    // Three verses were written, but two share one place, so only two of the 31102 are filled and
    // 31100 are missing.
    EXPECT_EQ(text.missingVerses, 31102 - 2);
}
