#include "platform/FontCatalog.h"

#include <QFont>
#include <QFontDatabase>

namespace fontcatalog {

namespace {

bool rendersChinese(const QString &family)
{
    // The font system knows from each font's character map whether it covers the
    // Chinese orthographies; asking it avoids loading every font file at start-up.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::SimplifiedChinese) || systems.contains(QFontDatabase::TraditionalChinese);
}

} // namespace

QStringList chineseFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        // Vertical-writing variants are named with a leading at sign.
        if (family.startsWith(QLatin1Char('@')) || QFontDatabase::isPrivateFamily(family))
            continue;
        if (rendersChinese(family))
            families << family;
    }
    return families;
}

QStringList verseFontList(const QStringList &families)
{
    QStringList list = families;
    list.removeAll(QStringLiteral("宋体-PUA"));
    return list;
}

QStringList titleFontList(const QStringList &families)
{
    return families;
}

} // namespace fontcatalog
