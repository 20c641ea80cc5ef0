#pragma once

#include "audio/ReadingEntry.h"
#include "platform/Clock.h"

#include <QObject>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class BookCatalogue;
class ChapterRecordings;
class QAction;
class ReadingStore;
class Script;
class VerseGroups;
class VerseReader;

// Reads the Bible aloud chapter after chapter in one verse group, from a chapter chosen
// there or from one of the last six places where a reading stopped. Owns `readingOff`
// (kept as the verse groups' lock: the groups refuse every other change while the
// reading runs, and everyone else asks them), the stored places and the reading commands: `Cmdread` (the menu while
// idle, the stop while reading) and the menu items `ReadJ`(0..9). A reading stopped after a minute or more remembers
// its place; the seventh place pushes out the oldest.
class ContinuousReading : public QObject {
    Q_OBJECT

public:
    static constexpr int entryCount = 6;
    static constexpr int menuItemCount = 10;
    static constexpr int minimumReadingMs = 60000; // TreadSave

    ContinuousReading(VerseGroups &groups, VerseReader &reader, ReadingStore &store, ChapterRecordings &recordings,
        const BookCatalogue &catalogue, const Script &script, Clock &clock = Clock::system(),
        QObject *parent = nullptr);
    ~ContinuousReading() override;

    QAction *Cmdread; // "朗读圣经" / "停止朗读"
    std::array<QAction *, menuItemCount> ReadJ {}; // the items of the menu ReadJW

    // Start-up: the stored places.
    void restore();
    // Reading aloud is unavailable (silent edition, or the player failed).
    void disable();
    // The program ends: a reading that runs stops as the stop command stops it.
    void shutDown();

    bool readingOff() const;
    int readCount() const { return int(m_entries.size()); }
    const std::vector<ReadingEntry> &entries() const { return m_entries; }
    // The verse group being read.
    int readingGroup() const { return m_group; }
    // Less than a minute has passed since the reading started.
    bool readSaveRunning() const;

    // Fills the menu items from the groups and the stored places (Cmdread while idle).
    void prepareMenu();
    // ReadJ(n): 0..3 reads from verse group n, 4.. from stored place n - 4.
    void start(int n);

signals:
    // Continuous reading started (false) or ended (true).
    void readingOffChanged(bool readingOff);
    // Cmdread while idle: the menu ReadJW is ready to pop up.
    void menuRequested();
    void errorReported(const QString &title, const QString &text);
    void warningReported(const QString &title, const QString &text);

private:
    void cmdreadTriggered();
    void chapterEnded(int group);
    void stopping();
    // Ends the reading: remembers the place after a minute, unlocks the selectors.
    void endReading();
    void setReadingOff(bool off);
    // Commits the first chapter with a recording from `from` on (`from` itself
    // included or not), walking round the Bible at most once; false when none has one.
    bool readNextRecorded(ReadingPlace from, bool includeFrom);
    void commitChapter(ReadingPlace place);
    // No chapter has a recording: the reading ends and says so.
    void noRecordings();
    void failed(const std::exception &error);
    void RecordReading();
    std::optional<ReadingPlace> placeOf(int group) const;
    int totalChapters() const;
    QString unitOf(int category, int bookPos) const;

    VerseGroups &m_groups;
    VerseReader &m_reader;
    ReadingStore &m_store;
    ChapterRecordings &m_recordings;
    const BookCatalogue &m_catalogue;
    const Script &m_script;
    std::unique_ptr<Timer> TreadSave;
    std::vector<ReadingEntry> m_entries;
    int m_group = 0;
};
