/*
 * Keeps recent places in slots 1 to m_count, oldest first, with m_pos marking the current one and
 * two flags telling whether a step is possible. Commits from the verse groups add a slot or refine
 * the newest; stepping and picking move m_pos and replay a slot into the groups with recording
 * off. Changes of count or position are announced by changed(), so that views can read the flags
 * again.
 */
#include "history/PassageHistory.h"

#include "data/BookCatalogue.h"
#include "data/Script.h"
#include "selection/VerseGroups.h"

PassageHistory::PassageHistory(
    VerseGroups &groups, HistoryStore &store, const Script &script, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_groups(groups)
    , m_store(store)
    , m_script(script)
    , m_clock(clock)
{
    // The refinement window (Tjwait) follows every commit, recorded or not, and closes
    // when a chapter is chosen. A commit is compared with the window of the one before.
    connect(&groups, &VerseGroups::chapterChosen, this, [this] { m_windowOpen = false; });
    connect(&groups, &VerseGroups::committed, this, [this](int g, const GroupPlace &place) {
        if (m_groups.historyRecording())
            recordCommit(g, place);
        // Set after recordCommit(), since otherwise each commit would fall within its own window.
        m_windowOpen = true;
        m_lastCommitMs = m_clock.now();
    });
}

bool PassageHistory::readingOff() const
{
    return !m_groups.locked();
}

bool PassageHistory::refinementWindowOpen() const
{
    return m_windowOpen && m_clock.now() - m_lastCommitMs < refinementWindowMs;
}

void PassageHistory::recordCommit(int g, const GroupPlace &place)
{
    if (g < 0 || g >= verseGroupCount)
        return;
    if (m_count == 0) {
        m_count = 1;
        StoreHistorySlot(g, place, 1);
    } else {
        const HistoryEntry &newest = m_slots[m_count - 1];
        // Verse indexes start at 0, so index 11 is verse 12 and its first digit is 1.
        const auto firstDigit = [](int firstIndex) { return QString::number(firstIndex + 1).at(0); };
        const bool sameChapter = newest.values[HistoryEntry::Category] == place.category
            && newest.values[HistoryEntry::Book] == place.bookPos
            && newest.values[HistoryEntry::Chapter] == place.chapter;
        const int first = place.first;
        const int newestFirst = newest.values[HistoryEntry::FirstVerse];
        // Within one chapter, verse 12 soon after verse 1 replaces it, because both begin with 1;
        // verse 2 after verse 1 gets its own slot. The same first verse replaces the newest entry
        // however much time has passed, which covers a changed last verse. The verse group is not
        // compared.
        const bool refines = sameChapter
            && (first == newestFirst || (refinementWindowOpen() && firstDigit(first) == firstDigit(newestFirst)));
        if (refines) {
            StoreHistorySlot(g, place, m_count);
        } else if (m_count < slotCount) {
            ++m_count;
            StoreHistorySlot(g, place, m_count);
        } else {
            // With all slots in use the oldest entry drops out, and the last slot is free to be
            // overwritten.
            std::move(m_slots.begin() + 1, m_slots.end(), m_slots.begin());
            StoreHistorySlot(g, place, slotCount);
        }
    }
    m_backEnabled = m_count > 1;
    m_forwardEnabled = false;
    // A new commit makes the newest slot current even after steps back; entries behind the earlier
    // position are kept.
    m_pos = m_count;
    emit changed();
}

void PassageHistory::StoreHistorySlot(int g, const GroupPlace &place, int s)
{
    HistoryEntry &entry = m_slots[s - 1];
    entry.values = { g, place.category, place.bookPos, place.chapter, place.first, place.last };
    const bool psalms = BookCatalogue::isPsalms(place.category, place.bookPos);
    // The caption uses the selectors' present texts, not the indexes in place, so the selectors
    // must still show the committed place.
    const auto text = [&](VerseGroups::Level level) { return m_groups.selector(g, level).text(); };
    QString caption = text(VerseGroups::Book) + QLatin1Char(' ') + text(VerseGroups::Chapter) + QLatin1Char(' ')
        + m_script.ui(psalms ? QStringLiteral("篇") : QStringLiteral("章"));
    // With last above 0 the caption names first and last verse around the arrow; otherwise the
    // last selector's text stands alone.
    if (place.last > 0)
        caption += text(VerseGroups::FirstVerse) + QStringLiteral("→");
    caption += text(VerseGroups::LastVerse) + m_script.ui(QStringLiteral("节"));
    entry.caption = caption;
}

QStringList PassageHistory::captions() const
{
    QStringList list;
    for (int s = 0; s < m_count; ++s)
        list << m_slots[s].caption;
    return list;
}

// Replays slot s, counted from 1, by hiding all groups and showing the entry in its own group.
// Callers have already moved m_pos and emitted changed(), so an entry that does not fit still
// becomes the current position.
void PassageHistory::RsaveJw(int s)
{
    // An entry that names no passage changes nothing on the screen.
    const HistoryEntry &entry = m_slots[s - 1];
    if (!fits(entry))
        return;
    const int g = entry.values[HistoryEntry::Group];
    // Must precede show(): the committed handler checks this flag, and a commit raised by the
    // replay would otherwise be recorded as a new entry.
    m_groups.setRecordHistory(false);
    m_groups.hideAll();
    m_groups.show(g,
        { entry.values[HistoryEntry::Category], entry.values[HistoryEntry::Book], entry.values[HistoryEntry::Chapter],
            entry.values[HistoryEntry::FirstVerse], entry.values[HistoryEntry::LastVerse] });
    m_groups.selectorFocused(g);
    // A refused step (the groups locked) stops before the commit; recording must not stay
    // off for the operator's next commit.
    m_groups.setRecordHistory(true);
}

bool PassageHistory::stepBack()
{
    if (!readingOff() || !m_backEnabled || m_pos <= 1)
        return false;
    m_forwardEnabled = true;
    --m_pos;
    // From position 3 of 3 a step leads to 2 with both directions open; the next leads to 1 and
    // closes the way back.
    m_backEnabled = m_pos > 1;
    emit changed();
    RsaveJw(m_pos);
    return true;
}

bool PassageHistory::stepForward()
{
    if (!readingOff() || !m_forwardEnabled || m_pos >= m_count)
        return false;
    m_backEnabled = true;
    ++m_pos;
    m_forwardEnabled = m_pos < m_count;
    emit changed();
    RsaveJw(m_pos);
    return true;
}

bool PassageHistory::pick(int index)
{
    if (!readingOff() || index < 0 || index >= m_count)
        return false;
    // The index starts at 0 and m_pos at 1: of 5 entries, index 4 becomes position 5, with forward
    // closed and back open.
    m_forwardEnabled = index + 1 < m_count;
    m_backEnabled = index > 0;
    m_pos = index + 1;
    emit changed();
    RsaveJw(m_pos);
    return true;
}

QString PassageHistory::StepHistory(bool pageUp)
{
    // While the groups are locked nothing moves and no notice is emitted.
    if (!readingOff())
        return {};
    QString text;
    if (pageUp) {
        // The text is chosen before the step, because stepBack() may itself clear m_backEnabled.
        text = m_backEnabled ? QStringLiteral("上一处经文") : QStringLiteral("已经到最前位置");
        if (m_backEnabled)
            stepBack();
    } else {
        text = m_forwardEnabled ? QStringLiteral("下一处经文") : QStringLiteral("已经到最后位置");
        if (m_forwardEnabled)
            stepForward();
    }
    text = m_script.ui(text);
    emit notice(text);
    return text;
}

QString PassageHistory::storeQuestion() const
{
    return m_script.ui(QStringLiteral("确定要保存历史经文，替换原来保存的历史经文吗？"));
}

std::vector<HistoryEntry> PassageHistory::storedEntries()
{
    std::vector<HistoryEntry> entries = m_store.read(m_store.storedCount());
    // Entries that do not fit are dropped, so the result can be shorter than the stored count.
    std::erase_if(entries, [this](const HistoryEntry &entry) { return !fits(entry); });
    return entries;
}

bool PassageHistory::fits(const HistoryEntry &entry) const
{
    const auto &v = entry.values;
    // The group is checked here because the verse groups are given only the other five values.
    return v[HistoryEntry::Group] >= 0 && v[HistoryEntry::Group] < verseGroupCount
        && m_groups.fits({ v[HistoryEntry::Category], v[HistoryEntry::Book], v[HistoryEntry::Chapter],
            v[HistoryEntry::FirstVerse], v[HistoryEntry::LastVerse] });
}

QString PassageHistory::loadQuestion()
{
    const std::vector<HistoryEntry> stored = storedEntries();
    QString question = m_script.ui(QStringLiteral("确定要把以下经文装入历史记录吗？")) + QStringLiteral("\n\n");
    for (size_t r = 0; r < stored.size(); ++r)
        question += m_script.ui(stored[r].caption) + (r % 2 == 0 ? QStringLiteral("  ") : QString());
    return question;
}

void PassageHistory::store()
{
    m_store.write(m_count, m_slots);
}

void PassageHistory::load()
{
    // Read first, so that a DatabaseError leaves slots, count and position untouched.
    const std::vector<HistoryEntry> stored = storedEntries();
    for (size_t r = 0; r < stored.size(); ++r)
        m_slots[r] = stored[r];
    m_count = int(stored.size());
    // The oldest entry becomes current without being shown, so with 5 entries the first step
    // forward recalls entry 2. When nothing was read, both flags end up false.
    m_pos = 1;
    m_backEnabled = false;
    m_forwardEnabled = m_count > 1;
    emit changed();
    emptyDisplay();
}

void PassageHistory::clear()
{
    // The slots keep their contents, but a count of 0 puts them out of reach; the next commit or
    // load sets m_pos anew.
    m_count = 0;
    m_backEnabled = false;
    m_forwardEnabled = false;
    emit changed();
    emptyDisplay();
}

void PassageHistory::emptyDisplay()
{
    m_groups.hideAll();
}
