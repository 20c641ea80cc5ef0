/*
 * Reads Bible translations through the SWORD library and lays each out verse by verse in KJV
 * order, as plain text. makeManager() finds the installed modules once, list() describes the
 * Bibles among them, and read() copies one whole text. For each verse of the module's own
 * numbering, read() moves the module's key, takes the raw entry, strips it with plainVerse(),
 * translates the reference to the KJV one and appends the text to that verse's place. The manager
 * is null when none of the given folders holds modules, which list() and read() both allow for.
 */
#include "platform/SwordModules.h"

#include <QDir>
#include <QFileInfo>

#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <algorithm>
#include <exception>

using sword::SWMgr;
using sword::SWModule;
using sword::VerseKey;
using sword::VersificationMgr;

namespace {

// The verse table and its index arithmetic rest on these counts, so read() stops when SWORD's own
// KJV tables disagree.
constexpr int ourVerseCount = 31102;
constexpr int ourBookCount = 66;
const char *const ourVersification = "KJV";

QString entry(const SWModule &module, const char *key)
{
    const char *value = module.getConfigEntry(key);
    return value ? QString::fromUtf8(value) : QString();
}

BibleModuleInfo infoOf(const SWModule &module)
{
    BibleModuleInfo info;
    info.name = QString::fromUtf8(module.getName());
    info.abbreviation = entry(module, "Abbreviation");
    if (info.abbreviation.isEmpty())
        info.abbreviation = info.name;
    info.description = QString::fromUtf8(module.getDescription());
    info.version = entry(module, "Version");
    info.versification = entry(module, "Versification");
    if (info.versification.isEmpty())
        info.versification = QString::fromLatin1(ourVersification);
    info.language = QString::fromUtf8(module.getLanguage());
    return info;
}

bool isBible(const SWModule &module)
{
    return qstrcmp(module.getType(), SWMgr::MODTYPE_BIBLES) == 0;
}

std::unique_ptr<SWMgr> makeManager(const QStringList &folders)
{
    // The log is shared by the whole process; a level below LOG_ERROR silences even the library's
    // error messages.
    sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR - 1);
    if (folders.isEmpty())
        return std::make_unique<SWMgr>();
    std::unique_ptr<SWMgr> manager;
    for (const QString &folder : folders) {
        // A folder that is not there or holds no configuration adds nothing.
        if (!QFileInfo(QDir(folder).filePath(QStringLiteral("mods.d"))).isDir())
            continue;
        const QByteArray path = QDir(folder).absolutePath().toLocal8Bit() + '/';
        // The first usable folder makes the manager and later ones are merged into it. The last
        // false keeps the user's home library from being added, so only the given folders count.
        if (!manager)
            manager = std::make_unique<SWMgr>(path.constData(), true, nullptr, false, false);
        else
            manager->augmentModules(path.constData());
    }
    return manager;
}

} // namespace

SwordModules::SwordModules(const QStringList &moduleFolders)
    : m_manager(makeManager(moduleFolders))
{
}

SwordModules::~SwordModules() = default;

QString SwordModules::plainVerse(const QString &raw)
{
    QString text;
    text.reserve(raw.size());
    const int n = int(raw.size());
    // A note removed between two letters stood for the space between two words.
    bool noteGap = false;
    int i = 0;
    while (i < n) {
        const QChar c = raw[i];
        if (c == QLatin1Char('&')) {
            const int semicolon = int(raw.indexOf(QLatin1Char(';'), i));
            // An ampersand without a semicolon within ten characters is plain text and is copied
            // below. For a reference to character #8217 the semicolon is 6 places on and toUInt()
            // reads 8217; the hexadecimal form #x2019 gives the same character. A name not listed
            // here is dropped.
            if (semicolon > i && semicolon - i <= 10) {
                const QString name = raw.mid(i + 1, semicolon - i - 1);
                i = semicolon + 1;
                if (name == QLatin1String("amp"))
                    text += QLatin1Char('&');
                else if (name == QLatin1String("quot"))
                    text += QLatin1Char('"');
                else if (name == QLatin1String("apos"))
                    text += QLatin1Char('\'');
                else if (name == QLatin1String("nbsp"))
                    text += QLatin1Char(' ');
                else if (name.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                           : name.mid(1).toUInt(&ok, 10);
                    if (ok && code != '<' && code != '>')
                        text += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                }
                // &lt; and &gt; stand for markup characters: nothing of the verse.
                continue;
            }
        }
        if (c != QLatin1Char('<')) {
            // The paragraph sign some texts start a paragraph with is not part of it.
            if (c != QChar(0x00B6)) {
                // If a note stood after "word", a following "next" gives "word next", but a
                // following comma gives "word," without a gap.
                if (noteGap && c.isLetter())
                    text += QLatin1Char(' ');
                text += c;
                noteGap = false;
            }
            ++i;
            continue;
        }
        const int close = int(raw.indexOf(QLatin1Char('>'), i));
        if (close < 0)
            break; // a broken tag ends the verse
        const QStringView tag = QStringView(raw).mid(i + 1, close - i - 1);
        i = close + 1;
        const bool closing = tag.startsWith(QLatin1Char('/'));
        const bool empty = tag.endsWith(QLatin1Char('/'));
        QStringView name = tag.mid(closing ? 1 : 0);
        int nameEnd = 0;
        // The name ends at a space or slash, so attributes and the slash of a self-closing tag
        // such as lb/ are left off.
        while (nameEnd < name.size() && !name[nameEnd].isSpace() && name[nameEnd] != QLatin1Char('/'))
            ++nameEnd;
        name = name.left(nameEnd);

        // Footnotes and headings go with their contents (OSIS and ThML notes, GBF's
        // <RF>...<Rf>); a note that stood for the space between two words leaves one.
        QString endTag;
        // A self-closing note has no contents to skip, and looking for an end tag would swallow
        // verse text.
        if (!closing && !empty && (name == QLatin1String("note") || name == QLatin1String("title")))
            endTag = QStringLiteral("</") + name.toString() + QLatin1Char('>');
        else if (name == QLatin1String("RF"))
            endTag = QStringLiteral("<Rf>");
        if (!endTag.isEmpty()) {
            const int end = int(raw.indexOf(endTag, i));
            i = end < 0 ? n : end + int(endTag.size());
            noteGap = noteGap || (!text.isEmpty() && text.back().isLetter());
            continue;
        }
        // Line, paragraph and division marks part words like a space.
        static const char *const breaks[] = { "l", "lb", "lg", "p", "div", "br" };
        // Opening and closing forms both add the space; simplified() folds the doubles at the end.
        // Tags not listed, such as those around single words, vanish without a gap, so that no
        // word is split.
        for (const char *mark : breaks) {
            if (name == QLatin1String(mark)) {
                text += QLatin1Char(' ');
                break;
            }
        }
    }
    return text.simplified();
}

std::vector<BibleModuleInfo> SwordModules::list()
{
    std::vector<BibleModuleInfo> bibles;
    if (!m_manager)
        return bibles;
    for (const auto &[name, module] : m_manager->getModules()) {
        if (module && isBible(*module))
            bibles.push_back(infoOf(*module));
    }
    return bibles;
}

bool SwordModules::read(const QString &name, BibleModuleText &text, const Progress &progress, QString *error)
{
    // Every refusal goes through here. text is written only after all checks, so a failed read
    // leaves the caller's value as it was.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    try {
        SWModule *module = m_manager ? m_manager->getModule(name.toUtf8().constData()) : nullptr;
        if (!module || !isBible(*module))
            return fail(QStringLiteral("%1: not an installed Bible text").arg(name));
        BibleModuleText result;
        result.info = infoOf(*module);

        const VersificationMgr *systems = VersificationMgr::getSystemVersificationMgr();
        const VersificationMgr::System *ours = systems->getVersificationSystem(ourVersification);
        const VersificationMgr::System *theirs
            = systems->getVersificationSystem(result.info.versification.toUtf8().constData());
        if (!ours || ours->getBookCount() != ourBookCount)
            return fail(QStringLiteral("the KJV versification is not available"));
        // An unknown versification name is read with the KJV layout, and no translation of
        // references then takes place.
        if (!theirs)
            theirs = ours;

        // This is the module's own key, so moving it also moves the entry getRawEntry() returns.
        auto *key = dynamic_cast<VerseKey *>(module->getKey());
        if (!key)
            return fail(QStringLiteral("%1: not addressed by verse").arg(name));
        // With normalizing on, a reference outside the numbering would slide to a neighbouring
        // verse; off, it can be caught through popError() below.
        key->setAutoNormalize(false);
        key->setIntros(false);
        const bool utf8 = module->getEncoding() != sword::ENC_LATIN1;

        // Serial number of verse 1 of every chapter of ours.
        std::vector<std::vector<int>> chapterStart(ourBookCount);
        int serial = 1;
        VerseKey names;
        names.setVersificationSystem(ourVersification);
        names.setLocale(result.info.language.toUtf8().constData());
        for (int b = 0; b < ourBookCount; ++b) {
            const VersificationMgr::Book *book = ours->getBook(b);
            // Set by OSIS name and read back in the locale of the module's language, which yields
            // the book's name in that language where SWORD has the locale.
            names.setBookName(book->getOSISName());
            result.bookNames << QString::fromUtf8(names.getBookName());
            // Slot 0 is a filler, so chapters index directly. Genesis 1 has 31 verses, so chapter
            // 1 starts at 1 and chapter 2 at 32.
            chapterStart[b].push_back(0);
            for (int c = 1; c <= book->getChapterMax(); ++c) {
                chapterStart[b].push_back(serial);
                serial += book->getVerseMax(c);
            }
        }
        if (serial - 1 != ourVerseCount)
            return fail(
                QStringLiteral("the KJV versification has %1 verses, not %2").arg(serial - 1).arg(ourVerseCount));
        result.verses.assign(ourVerseCount, QString());

        // Every verse of theirs goes to the verse of ours it maps to. One we do not have
        // (their numbering splits a verse of ours) joins the verse before it; verses of
        // ours that none maps to stay empty. Books outside our 66 are left out.
        int done = 0;
        for (int tb = 0; tb < theirs->getBookCount(); ++tb) {
            const VersificationMgr::Book *book = theirs->getBook(tb);
            // SWORD counts books from 1 here but getBook() from 0; an unknown name ends up
            // negative.
            const int ob = ours->getBookNumberByOSISName(book->getOSISName()) - 1;
            if (ob < 0 || ob >= ourBookCount)
                continue;
            for (int c = 1; c <= book->getChapterMax(); ++c) {
                for (int v = 1; v <= book->getVerseMax(c); ++v) {
                    key->setBookName(book->getOSISName());
                    key->setChapter(c);
                    key->setVerse(v);
                    if (module->popError())
                        continue;
                    const char *entry = module->getRawEntry();
                    const QString part = plainVerse(utf8 ? QString::fromUtf8(entry) : QString::fromLatin1(entry));
                    // Without a callback nothing is counted. The cap keeps the full total for the
                    // final call, as a longer numbering can pass it.
                    if (progress && ++done % 1000 == 0)
                        progress(std::min(done, ourVerseCount - 1), ourVerseCount);
                    if (part.isEmpty())
                        continue;

                    const char *bookName = book->getOSISName();
                    int chapter = c;
                    int verse = v;
                    int verseEnd = v;
                    if (theirs != ours)
                        theirs->translateVerse(ours, &bookName, &chapter, &verse, &verseEnd);
                    int b = bookName ? ours->getBookNumberByOSISName(bookName) - 1 : -1;
                    // A reference translated to no book of ours stays in the book it came from,
                    // and the clamps below bring chapter and verse into range: a verse 32 in
                    // Genesis 1 would join verse 31.
                    if (b < 0 || b >= ourBookCount)
                        b = ob;
                    const VersificationMgr::Book *our = ours->getBook(b);
                    chapter = std::clamp(chapter, 1, our->getChapterMax());
                    verse = std::clamp(verse, 1, our->getVerseMax(chapter));
                    // Serial numbers and verses both count from 1, hence the 2: Genesis 2:1 is 32
                    // + 1 - 2 = 31, the 32nd entry.
                    QString &slot = result.verses[size_t(chapterStart[b][chapter] + verse - 2)];
                    slot += (slot.isEmpty() ? QString() : QStringLiteral(" ")) + part;
                }
            }
        }
        for (const QString &verse : result.verses)
            result.missingVerses += verse.isEmpty() ? 1 : 0;
        if (int(result.verses.size()) != ourVerseCount)
            return fail(QStringLiteral("%1: the KJV versification has %2 verses, not %3")
                            .arg(name)
                            .arg(result.verses.size())
                            .arg(ourVerseCount));
        // Single gaps are only counted in missingVerses; a text without any verse at all is an
        // error.
        if (result.missingVerses == ourVerseCount)
            return fail(QStringLiteral("%1: no verse could be read").arg(name));
        if (progress)
            progress(ourVerseCount, ourVerseCount);
        text = std::move(result);
        return true;
    } catch (const std::exception &e) {
        return fail(QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())));
    }
}
