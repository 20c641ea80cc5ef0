#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"
#include "platform/Clock.h"
#include "selection/GroupPlace.h"

#include <QObject>
#include <QStringList>

#include <array>

class Script;
class VerseGroups;

// The history of committed passages: 16 slots, the newest last. A commit that refines
// the newest entry (same chapter, and the same first verse or a first verse typed on
// within 2.5 s) replaces it; the 17th drops the oldest. Recalling an entry drives its
// verse group through the selectors with history recording off, so every level runs
// its handler and the recall is not recorded again. Views (the step buttons, the menus,
// the list) only show this state and call its operations.
class PassageHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int slotCount = HistoryStore::slotCount;
    static constexpr qint64 refinementWindowMs = 2500;

    PassageHistory(
        VerseGroups &groups, HistoryStore &store, const Script &script, Clock &clock, QObject *parent = nullptr);

    // A commit of group g while history recording is on (the groups' committed signal).
    void recordCommit(int g, const GroupPlace &place);

    // Recalls and steps are refused while the groups are locked (continuous reading runs).
    bool readingOff() const;

    int historyCount() const { return m_count; }
    int historyPos() const { return m_pos; }
    bool backEnabled() const { return m_backEnabled; } // CmdSaveP
    bool forwardEnabled() const { return m_forwardEnabled; } // CmdSaveN
    const HistoryEntry &slot(int s) const { return m_slots[s - 1]; } // s = 1..16
    // The captions of the entries in use, oldest first (SaveJw(0..count-1), Lstory).
    QStringList captions() const;

    // CmdSaveP / CmdSaveN, Ctrl+Left / Ctrl+Right. False when refused.
    bool stepBack();
    bool stepForward();
    // SaveJw(index) or a click on Lstory entry `index` (0-based).
    bool pick(int index);
    // A double page-key press: steps when it can and returns the notice for LPend
    // ("上一处经文", "已经到最前位置", …); empty while continuous reading runs.
    QString StepHistory(bool pageUp);

    // The store / load / clear menu. The Yes/No questions are asked by the caller.
    bool canStore() const { return m_count > 1; }
    bool canLoad(int storedCount) const { return storedCount > 1; }
    bool canClear() const { return m_count > 0; }
    QString storeQuestion() const;
    // The stored entries that name a passage, in their order (damaged rows are left out).
    std::vector<HistoryEntry> storedEntries();
    // The question naming the stored entries; reads them.
    QString loadQuestion();
    void store();
    void load();
    void clear();
    HistoryStore &storeAccess() { return m_store; }

signals:
    // Count, position, captions or the step buttons changed.
    void changed();
    // A double page-key press produced a notice for LPend.
    void notice(const QString &text);

private:
    void StoreHistorySlot(int g, const GroupPlace &place, int s);
    void RsaveJw(int s);
    bool refinementWindowOpen() const;
    bool fits(const HistoryEntry &entry) const;
    void emptyDisplay();

    VerseGroups &m_groups;
    HistoryStore &m_store;
    const Script &m_script;
    Clock &m_clock;
    std::array<HistoryEntry, slotCount> m_slots {};
    int m_count = 0;
    int m_pos = 0;
    bool m_backEnabled = false;
    bool m_forwardEnabled = false;
    // Tjwait: open from a commit until 2.5 s later or until a chapter is chosen.
    bool m_windowOpen = false;
    qint64 m_lastCommitMs = 0;
};
