/*
 * Parses the timing file line by line into rows, checking each field and then how the times
 * relate, and stops at the first problem. Rows are kept only when the whole file passes, so a
 * caller sees either a complete table or an empty one.
 */
#include "TimingTable.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <map>

namespace {

bool toSeconds(const QString &text, double *seconds)
{
    bool ok = false;
    *seconds = text.toDouble(&ok);
    return ok && std::isfinite(*seconds) && *seconds >= 0;
}

} // namespace

QString TimingTable::read(const QString &path, int verseCount)
{
    m_rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);

    std::map<int, int> lineOfSerial;
    int lineNumber = 0;
    // Captures by reference, so it reports the line being read at the time of the call, and drops
    // the rows gathered so far.
    const auto problem = [&](const QString &what) {
        m_rows.clear();
        return QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(what);
    };
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines are skipped but still counted, which keeps reported line numbers true to the
        // file.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 5)
            return problem(
                QStringLiteral("expected 5 tab-separated fields (serial, soundname, soundstart, soundend, preend)"));

        Row row;
        bool serialOk = false;
        row.serial = fields[0].toInt(&serialOk);
        if (!serialOk || row.serial < 1 || row.serial > verseCount)
            return problem(
                QStringLiteral("'%1' is not a verse serial number (1 to %2)").arg(fields[0]).arg(verseCount));
        if (const auto seen = lineOfSerial.find(row.serial); seen != lineOfSerial.end())
            return problem(QStringLiteral("verse %1 is already timed on line %2").arg(row.serial).arg(seen->second));
        lineOfSerial[row.serial] = lineNumber;

        row.soundName = fields[1].trimmed();
        if (row.soundName.isEmpty())
            return problem(QStringLiteral("the sound name is empty"));

        const char *names[] = { "soundstart", "soundend", "preend" };
        // Same order as names and as fields 2 to 4; the three must change together.
        double *values[] = { &row.start, &row.end, &row.preEnd };
        for (int i = 0; i < 3; ++i) {
            if (!toSeconds(fields[2 + i], values[i]))
                return problem(
                    QStringLiteral("%1 '%2' is not a time in seconds").arg(QLatin1String(names[i]), fields[2 + i]));
        }
        // Equal times pass: a verse without speech of its own has a zero-length slot.
        if (row.start > row.end)
            return problem(QStringLiteral("soundstart %1 is after soundend %2").arg(fields[2], fields[3]));
        if (row.preEnd > row.start)
            return problem(QStringLiteral("preend %1 is after soundstart %2").arg(fields[4], fields[2]));
        m_rows.push_back(row);
    }
    // A file of blank lines alone counts as an error.
    if (m_rows.empty())
        return QStringLiteral("%1 holds no verse timing").arg(path);
    return {};
}
