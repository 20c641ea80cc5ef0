/*
 * Writes verse timings as tab-separated lines in the field order that TimingTable::read() expects.
 */
#include "TimingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace timingfile {

// Times are rounded to milliseconds. Rounding keeps their order, so start is still not after end.
QString formatLine(const VerseTiming &timing)
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
        .arg(timing.serial)
        .arg(timing.soundName)
        .arg(timing.start, 0, 'f', 3)
        .arg(timing.end, 0, 'f', 3)
        .arg(timing.preEnd, 0, 'f', 3);
}

QString write(const QString &path, const std::vector<VerseTiming> &timings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(path);
    for (const VerseTiming &timing : timings)
        file.write(formatLine(timing).toUtf8());
    // commit() also fails if an earlier write failed, so the writes need no check of their own.
    if (!file.commit())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

} // namespace timingfile
