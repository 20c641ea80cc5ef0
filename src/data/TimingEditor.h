#pragma once

class SqliteDatabase;

// The hidden timing maintenance: moves a chapter's verse timings in the database. The
// timing belongs to the recording, so both verse tables (simplified and traditional)
// change together, in one transaction; on an error nothing changes and the error is
// thrown on (DatabaseError).
class TimingEditor {
public:
    explicit TimingEditor(SqliteDatabase &db);

    // Shifts the chapter whose first verse is row `firstRow` (0-based) and which has
    // `verseCount` verses by `d` seconds: starts, ends (not the last verse's) and
    // pre-ends move; verse 1's pre-end is 0.01 and no start falls below 0.05.
    void shiftChapter(int firstRow, int verseCount, double d);

    // The last verse of a chapter (row `row`) ends 0.03 s before the recording's end when
    // its stored end lies before that. True when it was changed.
    bool correctEnd(int row, double duration);

private:
    SqliteDatabase &m_db;
};
