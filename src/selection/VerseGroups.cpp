/*
 * Keeps the verse groups, each a chain of five choice lists from category to last verse, and a
 * shared set of list boxes that drives the current group. Choosing a level clears the levels below
 * it and refills the next, so choices have to run from the top down. Choosing a last verse commits
 * the group: its place is emitted and, if the group is shown, the passage is displayed. The public
 * choosing methods check the lock and the index before touching a list. Names and chapter bases
 * stored along the way are reused by the snapshot that selections() builds.
 */
#include "selection/VerseGroups.h"

#include "data/BookCatalogue.h"
#include "selection/VerseGroupHost.h"

namespace {

// Both ends are included, and the list is empty when from exceeds to: 3 to 5 gives "3", "4", "5".
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

ChoiceList &VerseGroups::Group::operator[](Level level)
{
    // The level is the array index, so this order has to match the enum's.
    ChoiceList *const levels[] = { &Cbgp, &Cbbook, &Cbz, &Cbj, &Cbjend };
    return *levels[level];
}

const ChoiceList &VerseGroups::Group::operator[](Level level) const
{
    // Casting away const is confined to reusing the lookup above, which modifies nothing; the
    // result is const again.
    return const_cast<Group &>(*this)[level];
}

VerseGroups::VerseGroups(
    const BookCatalogue &catalogue, GroupCommitHost &commit, GroupPlaybackHost &playback, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_commit(commit)
    , m_playback(playback)
    , Tjjend(clock.createTimer())
{
    for (int g = 0; g < verseGroupCount; ++g) {
        m_groups[g] = std::make_unique<Group>();
        connectGroup(g);
    }
    for (auto &list : m_lists)
        list = std::make_unique<ChoiceList>();
    connectLists();

    Tjjend->setSingleShot(true);
    Tjjend->setInterval(15);
    // The lock is checked again because it may have been set during the delay. The group is the
    // one current at the timeout, and its last item is the end of the chapter, since
    // firstVerseChosen fills the list that far.
    connect(Tjjend.get(), &Timer::timeout, this, [this] {
        if (refused())
            return;
        ChoiceList &last = list(m_curGroup, LastVerse);
        last.choose(last.count() - 1);
    });
}

VerseGroups::~VerseGroups() = default;

const ChoiceList &VerseGroups::selector(int g, Level level) const
{
    return group(g)[level];
}

const Toggle &VerseGroups::showBox(int g) const
{
    return group(g).Checkzj;
}

const ChoiceList &VerseGroups::listBox(Level level) const
{
    return *m_lists[level];
}

ChoiceList &VerseGroups::list(int g, Level level)
{
    return group(g)[level];
}

void VerseGroups::connectGroup(int g)
{
    Group &grp = group(g);
    connect(&grp[Category], &ChoiceList::chosen, this, [this, g] { categoryChosen(g); });
    connect(&grp[Book], &ChoiceList::chosen, this, [this, g] { bookChosen(g); });
    connect(&grp[Chapter], &ChoiceList::chosen, this, [this, g] { chapterSelected(g); });
    connect(&grp[FirstVerse], &ChoiceList::chosen, this, [this, g] { firstVerseChosen(g); });
    connect(&grp[LastVerse], &ChoiceList::chosen, this, [this, g] { lastVerseChosen(g); });
    connect(&grp.Checkzj, &Toggle::clicked, this, [this, g] { showBoxClicked(g); });
}

void VerseGroups::connectLists()
{
    // The handlers below capture these references, which name lists owned by m_lists rather than
    // locals, so they remain valid after this method returns.
    ChoiceList &Listgp = *m_lists[Category];
    ChoiceList &Listbook = *m_lists[Book];
    ChoiceList &Listz = *m_lists[Chapter];
    ChoiceList &Listj = *m_lists[FirstVerse];
    ChoiceList &Listjend = *m_lists[LastVerse];
    connect(&Listgp, &ChoiceList::chosen, this, [&, this](int k) {
        Listj.clear();
        Listjend.clear();
        Listz.clear();
        QStringList names;
        for (int p = 0; p < categories::bookCount[k]; ++p)
            names << m_catalogue.bookFullName[BookCatalogue::bookOf(k, p)];
        Listbook.setItems(names);
        // The selector's own chosen signal then runs categoryChosen, which refills the group's
        // row.
        list(m_curGroup, Category).choose(k);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listbook, &ChoiceList::chosen, this, [&, this](int p) {
        Listj.clear();
        Listjend.clear();
        Listz.setItems(numbers(1, m_catalogue.chapterCount[listBook()]));
        // The whole path is chosen again from the category down, because the group's selectors may
        // have moved on independently of the list boxes.
        select(m_curGroup, { Listgp.index(), p });
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listz, &ChoiceList::chosen, this, [&, this](int z) {
        Listjend.clear();
        Listj.setItems(numbers(1, m_catalogue.verseCount(listBook(), z)));
        select(m_curGroup, { Listgp.index(), Listbook.index(), z });
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listj, &ChoiceList::chosen, this, [&, this](int v) {
        Listjend.setItems(numbers(v + 1, Listj.count()));
        select(m_curGroup, { Listgp.index(), Listbook.index(), Listz.index(), v });
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listjend, &ChoiceList::chosen, this, [&, this](int e) {
        select(m_curGroup, { Listgp.index(), Listbook.index(), Listz.index(), Listj.index(), e });
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
}

void VerseGroups::fillCategories()
{
    const QStringList names(m_catalogue.categoryName.begin(), m_catalogue.categoryName.end());
    m_lists[Category]->setItems(names);
    for (auto &grp : m_groups)
        (*grp)[Category].setItems(names);
}

// Gives -1 until both a category and a book are chosen.
int VerseGroups::bookOf(int g) const
{
    const Group &grp = group(g);
    if (!grp[Category].hasChoice() || !grp[Book].hasChoice())
        return -1;
    return BookCatalogue::bookOf(grp[Category].index(), grp[Book].index());
}

bool VerseGroups::isShown(int g) const
{
    return group(g).Checkzj.isChecked();
}

bool VerseGroups::takesPart(int g) const
{
    return isShown(g) && group(g)[FirstVerse].hasChoice();
}

GroupPlace VerseGroups::placeOf(int g) const
{
    const Group &grp = group(g);
    return { grp[Category].index(), grp[Book].index(), grp[Chapter].index(), grp[FirstVerse].index(),
        grp[LastVerse].index() };
}

std::optional<ChapterPlace> VerseGroups::chapterOf(int g) const
{
    const GroupPlace place = placeOf(g);
    if (place.category < 0 || place.bookPos < 0 || place.chapter < 0)
        return std::nullopt;
    return ChapterPlace { place.category, place.bookPos, place.chapter };
}

int VerseGroups::listBook() const
{
    // A list without a choice has a negative index, which counts as the first item here so that
    // the catalogue is not asked for a negative position.
    return BookCatalogue::bookOf(qMax(0, m_lists[Category]->index()), qMax(0, m_lists[Book]->index()));
}

void VerseGroups::categoryChosen(int g)
{
    Group &grp = group(g);
    grp[Book].clear();
    grp[Chapter].clear();
    grp[FirstVerse].clear();
    grp[LastVerse].clear();
    // Checking the box shows nothing yet: the group has no first verse any more.
    grp.Checkzj.setValue(1);
    const int c = grp[Category].index();
    QStringList names;
    for (int p = 0; p < categories::bookCount[c]; ++p)
        names << m_catalogue.bookShortName[BookCatalogue::bookOf(c, p)];
    grp[Book].setItems(names);
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::bookChosen(int g)
{
    Group &grp = group(g);
    grp[Chapter].clear();
    grp[FirstVerse].clear();
    grp[LastVerse].clear();
    const int b = bookOf(g);
    grp[Chapter].setItems(numbers(1, m_catalogue.chapterCount[b]));
    // May outlive a change of category, but selections() reads it only for a group with a first
    // verse, and that requires choosing a book again.
    m_groupBookName[g] = m_catalogue.bookFullName[b];
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::chapterSelected(int g)
{
    Group &grp = group(g);
    grp[FirstVerse].clear();
    grp[LastVerse].clear();
    const int b = bookOf(g);
    const int z = grp[Chapter].index();
    m_groupChapterBase[g] = m_catalogue.chapterBase(b, z);
    grp[FirstVerse].setItems(numbers(1, m_catalogue.verseCount(b, z)));
    emit chapterChosen(g);
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::firstVerseChosen(int g)
{
    Group &grp = group(g);
    // The list starts at the first verse itself: verse 5 (index 4) of 20 gives 5 to 20. An index
    // in it is therefore an offset from the first verse, not a verse number.
    grp[LastVerse].setItems(numbers(grp[FirstVerse].index() + 1, grp[FirstVerse].count()));
    // Choosing item 0 makes a one-verse range and commits it at once through lastVerseChosen.
    // While the flag is off, nothing is committed until a last verse is chosen.
    if (m_recordHistory)
        grp[LastVerse].choose(0);
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::lastVerseChosen(int g)
{
    Group &grp = group(g);
    if (!m_playback.readingHighlightPending())
        m_playback.clearReadingHighlight();
    if (!m_playback.autoPlayChecked())
        m_playback.closePlayer();
    // Emitted before the flag is set again, so directly connected listeners run while
    // m_recordHistory still has its earlier value.
    emit committed(g, placeOf(g));
    m_recordHistory = true;
    // The index is an offset from the first verse, so index 2 means a span of three verses.
    m_groupVerseSpan[g] = grp[LastVerse].index() + 1;
    if (grp.Checkzj.isChecked())
        m_commit.showPassage();
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::showBoxClicked(int g)
{
    Group &grp = group(g);
    // Playback stops only when the group just hidden is the one loaded in the player.
    if (m_playback.isPlayGroup(g) && !grp.Checkzj.isChecked())
        m_playback.stopPlayback();
    // Hiding a group needs a new display as much as showing it does, so the box's state is not
    // tested.
    if (grp[FirstVerse].hasChoice())
        m_commit.showPassage();
    m_commit.handlerDone(GroupCommitHost::FocusAfter::ShowBox);
}

void VerseGroups::setCurrent(int g)
{
    if (!validGroup(g))
        return;
    m_curGroup = g;
    emit currentGroupChanged(g);
}

void VerseGroups::MakeCurrent(int g)
{
    if (!validGroup(g))
        return;
    setCurrent(g);
    // While the reading highlight is being tracked, the scroll position is left alone.
    if (!m_playback.trackingRunning() && takesPart(g))
        m_commit.bringTitleToTop(g);
}

void VerseGroups::numberClicked(int g)
{
    MakeCurrent(g);
    setShown(g, true);
}

bool VerseGroups::fits(const GroupPlace &place) const
{
    if (!isValidPlace(m_catalogue, { place.category, place.bookPos, place.chapter }))
        return false;
    const int verses = m_catalogue.verseCount(BookCatalogue::bookOf(place.category, place.bookPos), place.chapter);
    // The last verse is an offset: in a chapter of 31 verses with first index 28, it may be 0, 1
    // or 2.
    return place.first >= 0 && place.first < verses && place.last >= 0 && place.last < verses - place.first;
}

bool VerseGroups::choose(int g, Level level, int index)
{
    if (refused() || !validGroup(g))
        return false;
    ChoiceList &target = list(g, level);
    if (index < 0 || index >= target.count())
        return false;
    // The chosen signal runs the handler for this level before the call returns, so the next level
    // is already filled when select goes on to it.
    target.choose(index);
    return true;
}

bool VerseGroups::chooseInList(Level level, int index)
{
    if (refused())
        return false;
    ChoiceList &target = *m_lists[level];
    if (index < 0 || index >= target.count())
        return false;
    target.choose(index);
    return true;
}

bool VerseGroups::setShown(int g, bool shown)
{
    if (refused() || !validGroup(g))
        return false;
    group(g).Checkzj.setValue(shown ? 1 : 0);
    return true;
}

bool VerseGroups::select(int g, const GroupPlace &place)
{
    if (refused() || !validGroup(g))
        return false;
    for (auto [level, index] : { std::pair { Category, place.category }, { Book, place.bookPos },
             { Chapter, place.chapter }, { FirstVerse, place.first }, { LastVerse, place.last } }) {
        // The first index that does not fit ends the descent, so a place with -1 for its chapter
        // chooses just category and book. The result is still true: it says that the call was
        // accepted, not that each level was chosen.
        if (!choose(g, level, index))
            break;
    }
    return true;
}

bool VerseGroups::show(int g, const GroupPlace &place)
{
    return select(g, place) && setShown(g, true);
}

bool VerseGroups::showOnly(int g)
{
    if (refused() || !validGroup(g))
        return false;
    for (int i = 0; i < verseGroupCount; ++i) {
        if (i != g)
            setShown(i, false);
    }
    return setShown(g, true);
}

bool VerseGroups::hideAll()
{
    if (refused())
        return false;
    for (int g = 0; g < verseGroupCount; ++g)
        setShown(g, false);
    return true;
}

bool VerseGroups::stepChapter(int g, int direction)
{
    if (refused() || !validGroup(g))
        return false;
    const std::optional<ChapterPlace> from = chapterOf(g);
    if (!from)
        return false;
    // The :: is needed because this method hides the free function of the same name.
    const ChapterPlace to = ::stepChapter(m_catalogue, *from, direction);
    if (to.category != from->category)
        choose(g, Category, to.category);
    // A new category empties the book list, so the book has to be chosen again even if its
    // position is the same, such as 0 in both categories.
    if (to.category != from->category || to.bookPos != from->bookPos)
        choose(g, Book, to.bookPos);
    return choose(g, Chapter, to.chapter);
}

bool VerseGroups::chooseWholeChapter(int g)
{
    // Fails when no chapter is chosen, as the list is then empty. Starting at the first verse
    // fills the last-verse list with the whole chapter, so its last item is the chapter's end.
    if (!choose(g, FirstVerse, 0))
        return false;
    return choose(g, LastVerse, list(g, LastVerse).count() - 1);
}

void VerseGroups::startEndOfChapter()
{
    if (!refused())
        Tjjend->start();
}

void VerseGroups::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    emit lockedChanged(locked);
}

VerseGroups::HolderStep::HolderStep(VerseGroups &groups)
    : m_groups(groups)
    , m_previous(groups.m_holderStep)
{
    // The earlier value is kept so that steps can nest: when an inner one ends, the flag stays set
    // for the outer one.
    m_groups.m_holderStep = true;
}

VerseGroups::HolderStep::~HolderStep()
{
    m_groups.m_holderStep = m_previous;
}

GroupSelections VerseGroups::selections() const
{
    GroupSelections result;
    for (int g = 0; g < verseGroupCount; ++g) {
        const Group &grp = group(g);
        GroupSelection &s = result[g];
        s.takesPart = takesPart(g);
        // A group that takes no part keeps the default values in its remaining fields.
        if (!s.takesPart)
            continue;
        // With a chapter base of 100 and first index 4, the row is 4 + 100 - 1 = 103.
        s.firstRow = grp[FirstVerse].index() + m_groupChapterBase[g] - 1;
        s.firstVerse = grp[FirstVerse].index() + 1;
        // Without a chosen last verse the index is negative; 0 then makes the range the first
        // verse alone.
        s.lastIndex = qMax(0, grp[LastVerse].index());
        s.psalms = BookCatalogue::isPsalms(grp[Category].index(), grp[Book].index());
        s.manyChapters = grp[Chapter].count() > 1;
        s.bookName = m_groupBookName[g];
        s.shortName = grp[Book].text();
        s.chapter = grp[Chapter].text();
        s.first = grp[FirstVerse].text();
        s.last = grp[LastVerse].text();
        // The last-verse list begins at the first verse, so first verse 5 with last index 2 gives
        // "5", "6", "7".
        s.numbers = grp[LastVerse].items().mid(0, s.lastIndex + 1);
        s.book = bookOf(g);
    }
    return result;
}
