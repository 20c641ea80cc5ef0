#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// The process's resident set size in KiB.
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 rss = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return rss;
}

// Prints "shown <resident set size in KiB>" and quits: the launcher takes the time at
// which this line arrives.
inline void reportShownAndQuit()
{
    QTextStream(stdout) << "shown " << residentKiB() << Qt::endl;
    QCoreApplication::exit(0);
}
