#include "selection/VerseGroups.h"

#include "data/BookCatalogue.h"
#include "selection/VerseGroupHost.h"

namespace {

QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

VerseGroups::VerseGroups(
    const BookCatalogue &catalogue, GroupCommitHost &commit, GroupPlaybackHost &playback, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_commit(commit)
    , m_playback(playback)
{
    for (int g = 0; g < verseGroupCount; ++g) {
        m_groups[g] = std::make_unique<Group>();
        connectGroup(g);
    }

    // A commit within 2.5 s of the previous one may refine the newest history entry.
    Tjwait.setSingleShot(true);
    Tjwait.setInterval(2500);
    Tjjend.setSingleShot(true);
    Tjjend.setInterval(15);
    connect(&Tjjend, &QTimer::timeout, this, [this] {
        ChoiceList &last = group(m_curGroup).Cbjend;
        last.choose(last.count() - 1);
    });

    connect(&Listgp, &ChoiceList::chosen, this, [this](int k) {
        Listj.clear();
        Listjend.clear();
        Listz.clear();
        QStringList names;
        for (int p = 0; p < categories::bookCount[k]; ++p)
            names << m_catalogue.bookFullName[BookCatalogue::bookOf(k, p)];
        Listbook.setItems(names);
        group(m_curGroup).Cbgp.choose(k);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listbook, &ChoiceList::chosen, this, [this](int p) {
        Listj.clear();
        Listjend.clear();
        Listz.setItems(numbers(1, m_catalogue.chapterCount[listBook()]));
        choose(m_curGroup, Listgp.index(), p);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listz, &ChoiceList::chosen, this, [this](int z) {
        Listjend.clear();
        Listj.setItems(numbers(1, m_catalogue.verseCount(listBook(), z)));
        choose(m_curGroup, Listgp.index(), Listbook.index(), z);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listj, &ChoiceList::chosen, this, [this](int v) {
        Listjend.setItems(numbers(v + 1, Listj.count()));
        choose(m_curGroup, Listgp.index(), Listbook.index(), Listz.index(), v);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
    connect(&Listjend, &ChoiceList::chosen, this, [this](int e) {
        choose(m_curGroup, Listgp.index(), Listbook.index(), Listz.index(), Listj.index(), e);
        m_commit.handlerDone(GroupCommitHost::FocusAfter::ListBox);
    });
}

void VerseGroups::connectGroup(int g)
{
    Group &grp = group(g);
    connect(&grp.Cbgp, &ChoiceList::chosen, this, [this, g] { categoryChosen(g); });
    connect(&grp.Cbbook, &ChoiceList::chosen, this, [this, g] { bookChosen(g); });
    connect(&grp.Cbz, &ChoiceList::chosen, this, [this, g] { chapterChosen(g); });
    connect(&grp.Cbj, &ChoiceList::chosen, this, [this, g] { firstVerseChosen(g); });
    connect(&grp.Cbjend, &ChoiceList::chosen, this, [this, g] { lastVerseChosen(g); });
    connect(&grp.Checkzj, &Toggle::clicked, this, [this, g] { showBoxClicked(g); });
}

void VerseGroups::fillCategories()
{
    const QStringList names(m_catalogue.categoryName.begin(), m_catalogue.categoryName.end());
    Listgp.setItems(names);
    for (auto &grp : m_groups)
        grp->Cbgp.setItems(names);
}

int VerseGroups::bookOf(int g) const
{
    const Group &grp = group(g);
    if (!grp.Cbgp.hasChoice() || !grp.Cbbook.hasChoice())
        return -1;
    return BookCatalogue::bookOf(grp.Cbgp.index(), grp.Cbbook.index());
}

int VerseGroups::listBook() const
{
    return BookCatalogue::bookOf(qMax(0, Listgp.index()), qMax(0, Listbook.index()));
}

void VerseGroups::categoryChosen(int g)
{
    Group &grp = group(g);
    grp.Cbbook.clear();
    grp.Cbz.clear();
    grp.Cbj.clear();
    grp.Cbjend.clear();
    // Checking the box shows nothing yet: the group has no first verse any more.
    grp.Checkzj.setValue(1);
    const int c = grp.Cbgp.index();
    QStringList names;
    for (int p = 0; p < categories::bookCount[c]; ++p)
        names << m_catalogue.bookShortName[BookCatalogue::bookOf(c, p)];
    grp.Cbbook.setItems(names);
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::bookChosen(int g)
{
    Group &grp = group(g);
    grp.Cbz.clear();
    grp.Cbj.clear();
    grp.Cbjend.clear();
    const int b = bookOf(g);
    grp.Cbz.setItems(numbers(1, m_catalogue.chapterCount[b]));
    m_groupBookName[g] = m_catalogue.bookFullName[b];
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::chapterChosen(int g)
{
    Group &grp = group(g);
    grp.Cbj.clear();
    grp.Cbjend.clear();
    const int b = bookOf(g);
    const int z = grp.Cbz.index();
    m_groupChapterBase[g] = m_catalogue.chapterBase(b, z);
    grp.Cbj.setItems(numbers(1, m_catalogue.verseCount(b, z)));
    Tjwait.stop();
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::firstVerseChosen(int g)
{
    Group &grp = group(g);
    grp.Cbjend.setItems(numbers(grp.Cbj.index() + 1, grp.Cbj.count()));
    if (m_recordHistory)
        grp.Cbjend.choose(0);
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::lastVerseChosen(int g)
{
    Group &grp = group(g);
    if (!m_playback.readingHighlightPending())
        m_playback.clearReadingHighlight();
    if (!m_playback.autoPlayChecked())
        m_playback.closePlayer();
    if (m_playback.readingOff() && m_recordHistory)
        m_commit.recordCommit(g);
    m_recordHistory = true;
    Tjwait.start();
    m_groupVerseSpan[g] = grp.Cbjend.index() + 1;
    if (grp.Checkzj.isChecked())
        m_commit.showPassage();
    m_commit.handlerDone(GroupCommitHost::FocusAfter::Selector);
}

void VerseGroups::showBoxClicked(int g)
{
    Group &grp = group(g);
    if (m_playback.isPlayGroup(g) && !grp.Checkzj.isChecked())
        m_playback.stopPlayback();
    if (grp.Cbj.hasChoice())
        m_commit.showPassage();
    m_commit.handlerDone(GroupCommitHost::FocusAfter::ShowBox);
}

void VerseGroups::setCurrent(int g)
{
    if (g < 0 || g >= verseGroupCount)
        return;
    m_curGroup = g;
    emit currentGroupChanged(g);
}

void VerseGroups::MakeCurrent(int g)
{
    setCurrent(g);
    const Group &grp = group(g);
    if (!m_playback.trackingRunning() && grp.Cbj.hasChoice() && grp.Checkzj.isChecked())
        m_commit.bringTitleToTop(g);
}

void VerseGroups::numberClicked(int g)
{
    MakeCurrent(g);
    group(g).Checkzj.setValue(1);
}

void VerseGroups::choose(int g, int category, int bookPos, int chapterIndex, int firstIndex, int lastIndex)
{
    Group &grp = group(g);
    for (auto [list, index] : { std::pair { &grp.Cbgp, category }, { &grp.Cbbook, bookPos }, { &grp.Cbz, chapterIndex },
             { &grp.Cbj, firstIndex }, { &grp.Cbjend, lastIndex } }) {
        if (index < 0 || index >= list->count())
            return;
        list->choose(index);
    }
}

void VerseGroups::AdvanceChapter(bool readingRuns)
{
    m_playback.stopPlayback();
    if (!readingRuns)
        return;
    Group &grp = group(m_curGroup);
    if (grp.Cbz.index() < grp.Cbz.count() - 1) {
        grp.Cbz.choose(grp.Cbz.index() + 1);
    } else if (grp.Cbbook.index() < grp.Cbbook.count() - 1) {
        grp.Cbbook.choose(grp.Cbbook.index() + 1);
        grp.Cbz.choose(0);
    } else {
        grp.Cbgp.choose((grp.Cbgp.index() + 1) % categories::count);
        grp.Cbbook.choose(0);
        grp.Cbz.choose(0);
    }
    grp.Cbj.choose(0);
    grp.Cbjend.choose(grp.Cbjend.count() - 1);
}

GroupSelections VerseGroups::selections() const
{
    GroupSelections result;
    for (int g = 0; g < verseGroupCount; ++g) {
        const Group &grp = group(g);
        GroupSelection &s = result[g];
        s.takesPart = takesPart(g);
        if (!s.takesPart)
            continue;
        s.firstRow = grp.Cbj.index() + m_groupChapterBase[g] - 1;
        s.firstVerse = grp.Cbj.index() + 1;
        s.lastIndex = qMax(0, grp.Cbjend.index());
        s.psalms = BookCatalogue::isPsalms(grp.Cbgp.index(), grp.Cbbook.index());
        s.manyChapters = grp.Cbz.count() > 1;
        s.bookName = m_groupBookName[g];
        s.shortName = grp.Cbbook.text();
        s.chapter = grp.Cbz.text();
        s.first = grp.Cbj.text();
        s.last = grp.Cbjend.text();
        s.numbers = grp.Cbjend.items().mid(0, s.lastIndex + 1);
    }
    return result;
}
