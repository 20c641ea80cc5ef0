#include "app/Edition.h"

namespace edition {

QString databaseFileName(bool silent)
{
    return silent ? QStringLiteral("bibleNosound.dat") : QStringLiteral("bible.dat");
}

QString versionName(bool silent)
{
    // The version part is the first four characters of the version number as text.
    const QString number = QString::number(double(versionNumber), 'g', 6).left(4);
    return QStringLiteral("Sorvel") + number + (silent ? QStringLiteral("无声版") : QStringLiteral("版"))
        + QStringLiteral("--SP2");
}

} // namespace edition
