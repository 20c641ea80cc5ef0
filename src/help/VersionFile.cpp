/*
 * Sorts out a site's answer in two steps: its length decides whether it is kept, and its fixed
 * columns decide whether it offers a newer version.
 */
#include "help/VersionFile.h"

#include <QLocale>

#include <cmath>

namespace versionfile {

bool usableLength(const QString &answer)
{
    return answer.size() >= shortestAnswer && answer.size() <= longestAnswer;
}

std::optional<Offer> parse(const QString &answer, float programVersion)
{
    if (answer.size() <= 17 || !answer.startsWith(QLatin1String("#VER#")))
        return std::nullopt;
    const QString number = answer.mid(5, 10).trimmed();
    bool ok = false;
    const float version = QLocale::c().toFloat(number, &ok);
    // An equal version is no offer: 2.5 against 2.5 gives none.
    if (!ok || !std::isfinite(version) || !(version > programVersion))
        return std::nullopt;
    return Offer { number, answer.mid(15).trimmed() };
}

} // namespace versionfile
