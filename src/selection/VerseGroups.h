#pragma once

#include "display/GroupSelection.h"
#include "display/Passage.h"
#include "selection/ChoiceList.h"

#include <QTimer>

#include <array>

class BookCatalogue;
class GroupCommitHost;
class GroupPlaybackHost;

// The four verse groups with their cascading selectors (category, book, chapter, first
// verse, last verse), the show boxes, the current group and the five list boxes under
// them. Choosing in any list, by hand or from code, runs the same cascade.
class VerseGroups : public QObject {
    Q_OBJECT

public:
    struct Group {
        ChoiceList Cbgp;
        ChoiceList Cbbook;
        ChoiceList Cbz;
        ChoiceList Cbj;
        ChoiceList Cbjend;
        Toggle Checkzj;
    };

    VerseGroups(const BookCatalogue &catalogue, GroupCommitHost &commit, GroupPlaybackHost &playback,
        QObject *parent = nullptr);

    Group &group(int g) { return *m_groups[g]; }
    const Group &group(int g) const { return *m_groups[g]; }

    // Fills the category selectors and the category list box (start-up).
    void fillCategories();

    int curGroup() const { return m_curGroup; }
    // Book index chosen in group g, or -1.
    int bookOf(int g) const;
    const QString &groupBookName(int g) const { return m_groupBookName[g]; }
    int groupChapterBase(int g) const { return m_groupChapterBase[g]; }
    int groupVerseSpan(int g) const { return m_groupVerseSpan[g]; }
    // Takes part in the passage: shown and with a first verse.
    bool takesPart(int g) const { return group(g).Checkzj.isChecked() && group(g).Cbj.hasChoice(); }
    // The choices of every group, as the passage assembly reads them.
    GroupSelections selections() const;

    bool recordHistory() const { return m_recordHistory; }
    void setRecordHistory(bool on) { m_recordHistory = on; }
    bool commitWaitRunning() const { return Tjwait.isActive(); }

    // Focus moved to one of group g's selectors.
    void selectorFocused(int g) { setCurrent(g); }
    void MakeCurrent(int g);
    // A click on the number label (and Ctrl+digit): MakeCurrent, then check the box.
    void numberClicked(int g);
    void AdvanceChapter(bool readingRuns);
    // Runs the chapter to its end from the letter input.
    void startEndOfChapter() { Tjjend.start(); }

    // Sets every level of group g in order; -1 stops at that level.
    void choose(int g, int category, int bookPos, int chapterIndex = -1, int firstIndex = -1, int lastIndex = -1);

    ChoiceList Listgp;
    ChoiceList Listbook;
    ChoiceList Listz;
    ChoiceList Listj;
    ChoiceList Listjend;

signals:
    void currentGroupChanged(int g);

private:
    void connectGroup(int g);
    void categoryChosen(int g);
    void bookChosen(int g);
    void chapterChosen(int g);
    void firstVerseChosen(int g);
    void lastVerseChosen(int g);
    void showBoxClicked(int g);
    void setCurrent(int g);
    int listBook() const;

    const BookCatalogue &m_catalogue;
    GroupCommitHost &m_commit;
    GroupPlaybackHost &m_playback;
    std::array<std::unique_ptr<Group>, verseGroupCount> m_groups;
    std::array<QString, verseGroupCount> m_groupBookName;
    std::array<int, verseGroupCount> m_groupChapterBase {};
    std::array<int, verseGroupCount> m_groupVerseSpan {};
    int m_curGroup = 0;
    bool m_recordHistory = true;
    QTimer Tjwait;
    QTimer Tjjend;
};
