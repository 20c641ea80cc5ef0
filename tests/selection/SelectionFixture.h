#pragma once

#include "data/BibleStore.h"
#include "data/BookCatalogue.h"
#include "data/Script.h"
#include "history/HistoryStore.h"
#include "history/PassageHistory.h"
#include "platform/ManualClock.h"
#include "selection/LetterInput.h"
#include "selection/VerseGroupHost.h"
#include "selection/VerseGroups.h"
#include "support/TempProgramFolder.h"

#include <memory>

// What the rest of the program does on a commit, reduced to what the selection sees:
// passages shown are counted (the history listens to the groups itself).
class CountingHost : public GroupCommitHost, public GroupPlaybackHost {
public:
    int shows = 0;

    void showPassage() override { ++shows; }
    bool readingHighlightPending() const override { return false; }
    void clearReadingHighlight() override { }
    bool autoPlayChecked() const override { return false; }
    void closePlayer() override { }
    bool isPlayGroup(int) const override { return false; }
    void stopPlayback() override { }
    bool trackingRunning() const override { return false; }
    void bringTitleToTop(int) override { }
    void handlerDone(FocusAfter) override { }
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
        history.reset();
        historyStore.reset();
        database = std::make_unique<BibleStore>(folder.database());
        historyStore = std::make_unique<HistoryStore>(database->database());
        history = std::make_unique<PassageHistory>(*groups, *historyStore, script, clock);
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

    const VerseGroups::Group &current() { return std::as_const(*groups).group(groups->curGroup()); }
};
