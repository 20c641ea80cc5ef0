#pragma once

// What the verse groups need from the rest of the program when a group commits: the
// display and where the keyboard focus goes.
class GroupCommitHost {
public:
    virtual ~GroupCommitHost() = default;

    virtual void showPassage() = 0;
    // Scrolls so that group g's title stands at the top margin.
    virtual void bringTitleToTop(int group) = 0;

    enum class FocusAfter { Selector, ShowBox, ListBox };
    // Where the keyboard focus goes after a handler (once start-up is done).
    virtual void handlerDone(FocusAfter kind) = 0;
};

// What the verse groups need to know of, and ask of, the verse player.
class GroupPlaybackHost {
public:
    virtual ~GroupPlaybackHost() = default;

    // The player is playing and the reading highlight waits for its next verse.
    virtual bool readingHighlightPending() const = 0;
    virtual void clearReadingHighlight() = 0;
    virtual bool autoPlayChecked() const = 0;
    virtual void closePlayer() = 0;
    // Group g's recording is the one loaded in the player.
    virtual bool isPlayGroup(int group) const = 0;
    // Stops tracking, the delayed start and the reading scroll, and closes the player.
    virtual void stopPlayback() = 0;
    // The reading-highlight timer runs.
    virtual bool trackingRunning() const = 0;
};
