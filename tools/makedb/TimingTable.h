#pragma once

#include <QString>

#include <vector>

// The verse timing of the chapter recordings, as written by voicegen: one verse a line,
// serial TAB soundname TAB soundstart TAB soundend TAB preend (seconds).
class TimingTable {
public:
    struct Row {
        int serial = 0;
        QString soundName;
        double start = 0;
        double end = 0;
        double preEnd = 0;
    };

    // Reads and checks the whole file. Returns an empty string on success, else the
    // first problem as "file:line: what".
    QString read(const QString &path, int verseCount);

    const std::vector<Row> &rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};
