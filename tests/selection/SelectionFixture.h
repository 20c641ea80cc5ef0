#pragma once

#include "data/BibleStore.h"
#include "data/BookCatalogue.h"
#include "data/Script.h"
#include "history/HistoryClock.h"
#include "history/HistoryStore.h"
#include "history/PassageHistory.h"
#include "selection/LetterInput.h"
#include "selection/VerseGroupHost.h"
#include "selection/VerseGroups.h"
#include "support/TempProgramFolder.h"

#include <memory>

// What the rest of the program does on a commit, reduced to what the selection and the
// history see: passages shown are counted, commits go to the history.
class CountingHost : public GroupCommitHost, public GroupPlaybackHost {
public:
    PassageHistory *history = nullptr;
    bool reading = false;
    int shows = 0;

    void showPassage() override { ++shows; }
    void recordCommit(int group) override
    {
        if (history)
            history->recordCommit(group);
    }
    bool readingHighlightPending() const override { return false; }
    void clearReadingHighlight() override { }
    bool autoPlayChecked() const override { return false; }
    bool readingOff() const override { return !reading; }
    void closePlayer() override { }
    bool isPlayGroup(int) const override { return false; }
    void stopPlayback() override { }
    bool trackingRunning() const override { return false; }
    void bringTitleToTop(int) override { }
    void handlerDone(FocusAfter) override { }
};

class ManualClock : public HistoryClock {
public:
    qint64 now = 1000;
    qint64 nowMs() const override { return now; }
};

// The real catalogue, verse groups, letter input and history on a fresh copy of the
// built database.
struct SelectionFixture {
    TempProgramFolder folder;
    std::unique_ptr<BibleStore> store = std::make_unique<BibleStore>(folder.database());
    BookCatalogue catalogue;
    Script script { false };
    CountingHost host;
    std::unique_ptr<VerseGroups> groups;
    std::unique_ptr<LetterInput> input;
    ManualClock clock;
    std::unique_ptr<BibleStore> database; // the history's own connection
    std::unique_ptr<HistoryStore> historyStore;
    std::unique_ptr<PassageHistory> history;

    SelectionFixture()
    {
        std::array<QString, categories::count> names;
        for (int c = 0; c < categories::count; ++c)
            names[c] = QString::number(c);
        catalogue.load(store->catalogue(), names, store->file());
        groups = std::make_unique<VerseGroups>(catalogue, host, host);
        groups->fillCategories();
        input = std::make_unique<LetterInput>(catalogue, *groups, QStringLiteral("诗歌箴言雅歌詩歌箴言雅歌"));
        openHistory();
    }

    // (Re)opens the database file and builds the history on it.
    void openHistory()
    {
        host.history = nullptr;
        history.reset();
        historyStore.reset();
        database = std::make_unique<BibleStore>(folder.database());
        historyStore = std::make_unique<HistoryStore>(database->database());
        history = std::make_unique<PassageHistory>(*groups, *historyStore, script, clock);
        host.history = history.get();
    }

    // The first character opens the line; "\b" is Backspace.
    void type(const QString &keys)
    {
        for (char32_t key : keys.toStdU32String()) {
            if (!input->isOpen())
                input->tryOpen(key);
            else
                input->keyPress(key);
        }
    }

    VerseGroups::Group &current() { return groups->group(groups->curGroup()); }
};
