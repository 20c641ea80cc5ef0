#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct ProcessJob {
    QString program;
    QStringList arguments;
    QByteArray input; // written to the program's standard input, which is then closed
};

// Runs external programs a few at a time, so the speech synthesis of a long chapter uses
// every core. Needs a QCoreApplication (it waits in a local event loop).
class ProcessPool {
public:
    explicit ProcessPool(int maxRunning, int timeoutMs = 120000);

    // Runs every job; after the first failure starts no more and waits for the running
    // ones. Returns an empty string when all succeeded, else the first failure.
    QString run(const std::vector<ProcessJob> &jobs);

private:
    int m_maxRunning;
    int m_timeoutMs;
};
