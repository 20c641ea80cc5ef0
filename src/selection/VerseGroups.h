#pragma once

#include "display/GroupSelection.h"
#include "display/Passage.h"
#include "platform/Clock.h"
#include "selection/ChoiceList.h"
#include "selection/GroupPlace.h"

#include <array>
#include <memory>
#include <optional>

class BookCatalogue;
class GroupCommitHost;
class GroupPlaybackHost;

// The four verse groups with their cascading selectors (category, book, chapter, first
// verse, last verse), the show boxes, the current group and the five list boxes under
// them.
//
// The groups are the one owner of this state. The selectors, show boxes and list boxes
// are private: views read them through selector() / showBox() / listBox() and hand the
// operator's choice back through the operations below; code asks with the same
// operations. Every change, by hand or from code, runs the same cascade.
//
// While locked (continuous reading runs) every operation that would change a group is
// refused, whoever calls it (a key, a command, the history, a view) and returns false;
// only the lock's holder moves on, inside a HolderStep. Making a group current is not a
// change of the groups and stays allowed.
//
// Listeners hear typed signals: committed() after a last verse is chosen (history records
// it when historyRecording() says so), chapterChosen() when a chapter is chosen.
class VerseGroups : public QObject {
    Q_OBJECT

public:
    enum Level { Category, Book, Chapter, FirstVerse, LastVerse };
    static constexpr int levelCount = 5;

    // One row of selectors. Outside the groups it is only ever seen as const.
    struct Group {
        ChoiceList Cbgp;
        ChoiceList Cbbook;
        ChoiceList Cbz;
        ChoiceList Cbj;
        ChoiceList Cbjend;
        Toggle Checkzj;

        ChoiceList &operator[](Level level);
        const ChoiceList &operator[](Level level) const;
    };

    VerseGroups(const BookCatalogue &catalogue, GroupCommitHost &commit, GroupPlaybackHost &playback,
        Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~VerseGroups() override;

    // For views and readers: the selectors of group g, its show box, the list boxes.
    const Group &group(int g) const { return *m_groups[g]; }
    const ChoiceList &selector(int g, Level level) const;
    const Toggle &showBox(int g) const;
    const ChoiceList &listBox(Level level) const;

    // Fills the category selectors and the category list box (start-up).
    void fillCategories();

    int curGroup() const { return m_curGroup; }
    // Book index chosen in group g, or -1.
    int bookOf(int g) const;
    const QString &groupBookName(int g) const { return m_groupBookName[g]; }
    int groupChapterBase(int g) const { return m_groupChapterBase[g]; }
    int groupVerseSpan(int g) const { return m_groupVerseSpan[g]; }
    bool isShown(int g) const;
    // Takes part in the passage: shown and with a first verse.
    bool takesPart(int g) const;
    // The list indexes chosen in group g.
    GroupPlace placeOf(int g) const;
    // The place names a passage: every level given and within its list (a stored place,
    // from a damaged table, may not).
    bool fits(const GroupPlace &place) const;
    // The chapter chosen in group g, when every level down to it is chosen.
    std::optional<ChapterPlace> chapterOf(int g) const;
    // The choices of every group, as the passage assembly reads them.
    GroupSelections selections() const;

    bool recordHistory() const { return m_recordHistory; }
    void setRecordHistory(bool on) { m_recordHistory = on; }
    // The commit being reported goes into the history: recording is on and no reading
    // runs. Read it in a committed() handler.
    bool historyRecording() const { return m_recordHistory && !m_locked; }

    // Focus moved to one of group g's selectors.
    void selectorFocused(int g) { setCurrent(g); }
    void MakeCurrent(int g);
    // A click on the number label (and Ctrl+digit): MakeCurrent, then check the box.
    void numberClicked(int g);

    // The operations. Each returns false when refused (locked, or out of range).
    // One selector of group g, as the operator's choice: its cascade runs.
    bool choose(int g, Level level, int index);
    // One of the list boxes; they act on the current group.
    bool chooseInList(Level level, int index);
    // The show box of group g.
    bool setShown(int g, bool shown);
    // Every level of `place` in order; a -1 (or an index outside its list) stops there.
    bool select(int g, const GroupPlace &place);
    // select(), then the group is shown.
    bool show(int g, const GroupPlace &place);
    // Hides the other groups and shows g.
    bool showOnly(int g);
    bool hideAll();
    // Chooses the chapter `direction` chapters on (stepChapter's rule); the verses below
    // are left empty for the caller.
    bool stepChapter(int g, int direction);
    // First verse 1 and the chapter's last verse: commits the whole chapter.
    bool chooseWholeChapter(int g);
    // Runs the current group's chapter to its end 15 ms later (the letter input's Z).
    void startEndOfChapter();

    // Continuous reading locks the groups while it runs.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }
    // The lock's holder changes the groups inside a step.
    class HolderStep {
    public:
        explicit HolderStep(VerseGroups &groups);
        ~HolderStep();
        HolderStep(const HolderStep &) = delete;
        HolderStep &operator=(const HolderStep &) = delete;

    private:
        VerseGroups &m_groups;
        bool m_previous;
    };

signals:
    void currentGroupChanged(int g);
    // A last verse was chosen in group g (the commit), before the passage is shown.
    void committed(int g, const GroupPlace &place);
    void chapterChosen(int g);
    void lockedChanged(bool locked);

private:
    Group &group(int g) { return *m_groups[g]; }
    ChoiceList &list(int g, Level level);
    bool refused() const { return m_locked && !m_holderStep; }
    bool validGroup(int g) const { return g >= 0 && g < verseGroupCount; }
    void connectGroup(int g);
    void connectLists();
    void categoryChosen(int g);
    void bookChosen(int g);
    void chapterSelected(int g);
    void firstVerseChosen(int g);
    void lastVerseChosen(int g);
    void showBoxClicked(int g);
    void setCurrent(int g);
    int listBook() const;

    const BookCatalogue &m_catalogue;
    GroupCommitHost &m_commit;
    GroupPlaybackHost &m_playback;
    std::array<std::unique_ptr<Group>, verseGroupCount> m_groups;
    std::array<std::unique_ptr<ChoiceList>, levelCount> m_lists;
    std::array<QString, verseGroupCount> m_groupBookName;
    std::array<int, verseGroupCount> m_groupChapterBase {};
    std::array<int, verseGroupCount> m_groupVerseSpan {};
    int m_curGroup = 0;
    bool m_recordHistory = true;
    bool m_locked = false;
    bool m_holderStep = false;
    std::unique_ptr<Timer> Tjjend;
};
