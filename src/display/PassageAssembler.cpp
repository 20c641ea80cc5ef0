/*
 * Turns the selected verse groups into a passage, working on a copy that replaces the caller's
 * passage in the last step. Two numberings run side by side: g counts all groups, while t counts
 * only the shown ones, which fill the title slots without gaps. Each shown group first gets its
 * Chinese captions, texts and sound starts; addTranslation then rewrites some of these from what
 * is already there. A second pass links slots and groups, and the recording is looked up for the
 * current group alone.
 */
#include "display/PassageAssembler.h"

#include "data/BibleStore.h"
#include "data/FixedTexts.h"
#include "display/TranslationSource.h"

#include <QFileInfo>

namespace {

const QString crlf = QStringLiteral("\r\n");

} // namespace

PassageAssembler::PassageAssembler(BibleStore &store, const FixedTexts &texts)
    : m_store(store)
    , m_texts(texts)
{
}

void PassageAssembler::assemble(
    const GroupSelections &groups, int currentGroup, const QString &audioFolder, Passage &passage)
{
    // Built on a copy: a verse that cannot be read leaves the shown passage as it was.
    Passage p = passage;
    p.titleCount = 0;
    for (int g = 0; g < verseGroupCount; ++g) {
        p.groupRef[g].clear();
        p.groupText[g].clear();
        p.groupShown[g] = false;
        p.groupCopyText[g].clear();
        p.groupCopyLines[g].clear();
        // These four reset the next free slot, even when group g turns out to be hidden. With
        // groups 0 and 2 shown, g = 1 and g = 2 both clear slot 1, and group 2 then fills it. The
        // index stays in range because titleCount is never above g here.
        p.titleTextLen[p.titleCount] = 0;
        p.titleLanguage[p.titleCount] = PassageLanguage::Chinese;
        p.secondText[p.titleCount].clear();
        p.secondTextLen[p.titleCount] = 0;
        const GroupSelection &grp = groups[g];
        if (!grp.takesPart)
            continue;

        const int t = p.titleCount;
        p.groupShown[g] = true;
        p.groupFirstRow[g] = grp.firstRow;

        const QString unit = grp.psalms ? m_texts.psalmUnit : m_texts.chapterUnit;
        const QString &chapter = grp.chapter;
        // A book without several chapters leaves the chapter out of caption and reference.
        // Otherwise chapter 3, verses 16 to 18, gives a reference ending in 3:16-18.
        const QString chapterPart = grp.manyChapters ? chapter + unit : QString();
        const QString refChapter = grp.manyChapters ? chapter + QLatin1Char(':') : QString();
        const QString &shortName = grp.shortName;
        const QString &first = grp.first;
        const bool range = grp.lastIndex >= 1;
        // Anything below 1 counts as a single verse, so one row is asked for; a lastIndex of 2
        // asks for three.
        const int lastIndex = range ? grp.lastIndex : 0;

        if (range) {
            p.titleCaption[t]
                = grp.bookName + chapterPart + first + QStringLiteral("－") + grp.last + m_texts.verseUnit;
            p.groupRef[g] = QStringLiteral("【") + shortName + refChapter + first + QLatin1Char('-') + grp.last
                + QStringLiteral("】");
            p.groupCopyText[g] = p.groupRef[g];
            p.groupCopyLines[g] = p.groupRef[g] + crlf;
        } else {
            p.titleCaption[t] = grp.bookName + chapterPart + first + m_texts.verseUnit;
            p.groupRef[g] = QStringLiteral("【") + shortName + refChapter + first + QStringLiteral("】");
            // The copy heading of a single verse always names the chapter.
            const QString heading = QStringLiteral("【") + shortName + chapter + unit + QStringLiteral("】");
            p.groupCopyText[g] = heading;
            p.groupCopyLines[g] = heading + crlf;
        }
        p.groupLastIndex[g] = lastIndex;

        const std::vector<VerseRecord> rows = m_store.verses(p.groupFirstRow[g], lastIndex + 1);
        auto &texts = p.verseText[t];
        auto &numbers = p.verseNumText[t];
        auto &starts = p.verseSoundStart[g];
        // The sizes follow the rows really read, not the number asked for; the starts get one
        // element more for the closing sentinel.
        texts.assign(rows.size(), QString());
        numbers.assign(rows.size(), QString());
        starts.assign(rows.size() + 1, 0.0f);
        for (size_t k = 0; k < rows.size(); ++k) {
            const VerseRecord &row = rows[k];
            const QString text = row.strjw.trimmed();
            texts[k] = text;
            // Counted up from the first verse: with firstVerse 16, the row at k = 2 is numbered
            // 18.
            numbers[k] = QString::number(grp.firstVerse + int(k));
            p.groupText[g] += text;
            p.groupCopyText[g] += grp.numbers.value(int(k)) + text;
            p.groupCopyLines[g] += grp.numbers.value(int(k)) + text + crlf;
            p.titleTextLen[t] += int(text.size()) + 1;
            starts[k] = row.soundstart;
        }
        if (!rows.empty()) {
            p.groupSoundStart[g] = rows.front().soundstart;
            p.groupSoundName[g] = rows.front().soundname;
            p.groupPreEnd[g] = rows.front().preend;
            p.groupSoundEnd[g] = rows.back().soundend;
        }
        // The last verse gets a following start 100 s later, so tracking never runs past it.
        starts[rows.size()] = rows.empty() ? 100.0f : starts[rows.size() - 1] + 100.0f;
        // Becomes -1 when no rows were read, which gives a verse count of 0.
        p.titleLastIndex[t] = int(rows.size()) - 1;
        // Has to run after the Chinese texts are complete, since it reads them back, and before
        // titleCount goes up, since it takes that as its slot.
        addTranslation(grp, g, p);
        ++p.titleCount;
    }

    int slot = 0;
    for (int g = 0; g < verseGroupCount; ++g) {
        if (!p.groupShown[g])
            continue;
        // Slots are given out in the same order as in the first pass: with groups 1 and 3 shown,
        // group 1 gets slot 0 and group 3 slot 1. Hidden groups keep their old slot number.
        p.titleOfGroup[g] = slot;
        p.groupOfTitle[slot] = g;
        ++slot;
    }

    const int c = currentGroup;
    const QString name = p.groupSoundName[c].trimmed();
    // The name is appended directly, so the folder must bring its own separator. The other groups
    // keep the flag they had.
    p.groupHasAudio[c] = !name.isEmpty() && QFileInfo::exists(audioFolder + name);
    passage = std::move(p);
}

// The group's verses in the second translation: the title gains the translation's own
// reference ("约翰福音3章16－18节 / John 3:16-18"), and the copy texts hold both languages
// verse by verse (or the translation alone).
void PassageAssembler::addTranslation(const GroupSelection &grp, int g, Passage &p) const
{
    const int t = p.titleCount;
    // The slot then keeps the Chinese-only language and the empty second text set at the start of
    // the loop in assemble().
    if (!m_translation || grp.language == PassageLanguage::Chinese)
        return;
    const auto &chinese = p.verseText[t];
    const int count = int(chinese.size());
    std::vector<QString> second = m_translation->verses(grp.firstRow + 1, count);
    // Pads a short answer with empty strings, so that every Chinese verse has a partner at the
    // same index; the gaps then get the note for a missing verse.
    second.resize(size_t(count));
    for (QString &verse : second) {
        if (verse.isEmpty())
            verse = m_translation->missingVerseNote();
    }

    QString reference = m_translation->bookName(grp.book);
    // Without a name in the translation, the reference falls back on the Chinese book name.
    if (reference.isEmpty())
        reference = grp.bookName;
    reference += QLatin1Char(' ');
    if (grp.manyChapters)
        reference += grp.chapter + QLatin1Char(':');
    reference += grp.first;
    if (grp.lastIndex >= 1)
        reference += QLatin1Char('-') + grp.last;

    const bool both = grp.language == PassageLanguage::Both;
    p.titleLanguage[t] = grp.language;
    p.titleCaption[t] = both ? p.titleCaption[t] + QStringLiteral(" / ") + reference : reference;

    // The copy texts again, verse by verse in both languages.
    const QString heading = p.groupCopyLines[g].left(p.groupCopyLines[g].indexOf(crlf));
    QStringList joined;
    QString numbered;
    // The heading is the first line of the Chinese copy text, so it stays Chinese even when the
    // translation is shown alone.
    QString lines = heading + crlf;
    int length = 0;
    for (int k = 0; k < count; ++k) {
        const QString number = grp.numbers.value(k);
        const QString &english = second[size_t(k)];
        length += int(english.size()) + 1;
        if (both) {
            joined << chinese[size_t(k)];
            numbered += number + chinese[size_t(k)];
            lines += number + chinese[size_t(k)] + crlf;
            if (!english.isEmpty())
                numbered += QLatin1Char(' ');
        }
        if (!english.isEmpty())
            joined << english;
        // In the running text a verse shown in both languages has its number once, in the
        // line-by-line text once per language. Verse 16 with Chinese A and translation B gives
        // "16A B " here and the lines "16A" and "16B"; the translation alone gives "16B ".
        numbered += (both ? QString() : number) + english + QLatin1Char(' ');
        lines += number + english + crlf;
    }
    p.groupText[g] = joined.join(QLatin1Char(' '));
    p.groupCopyText[g] = heading + numbered.trimmed();
    p.groupCopyLines[g] = lines;
    // Moved only now, because the loop above still reads from it.
    p.secondText[t] = std::move(second);
    p.secondTextLen[t] = length;
}
