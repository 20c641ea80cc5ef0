/*
 * Builds the operator's text from a finished report: a failed import gives three lines and stops,
 * a successful one lists what was taken, corrected, noted and backed up.
 */
#include "data/LegacyImportReport.h"

QString LegacyImportReport::text() const
{
    QStringList lines;
    if (!ok) {
        lines << QStringLiteral("导入旧版数据失败：%1").arg(oldFile) << failure
              << QStringLiteral("没有导入任何数据，本程序的数据库没有改动。");
        return lines.join(QLatin1Char('\n'));
    }
    lines << QStringLiteral("已导入旧版数据：%1").arg(oldFile);
    for (const QString &line : taken)
        lines << QStringLiteral("  · ") + line;
    if (clampedValues + skippedValues + skippedRows > 0) {
        lines << QStringLiteral("超出范围的数据：调整了 %1 个数值，保留本程序原值 %2 个，跳过 %3 行。")
                     .arg(clampedValues)
                     .arg(skippedValues)
                     .arg(skippedRows);
        // LegacyTaker raises one of the three counters for each line it adds here, so the sum
        // above is zero only when this list is empty.
        for (const QString &line : corrections)
            lines << QStringLiteral("  · ") + line;
    }
    for (const QString &line : notes)
        lines << line;
    if (!backupFile.isEmpty())
        lines << QStringLiteral("导入前的数据库已备份为：%1").arg(backupFile);
    return lines.join(QLatin1Char('\n'));
}
