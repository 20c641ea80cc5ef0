#include "platform/FontCatalog.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace fontcatalog {

namespace {

bool rendersChinese(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (!systems.contains(QFontDatabase::SimplifiedChinese) && !systems.contains(QFontDatabase::TraditionalChinese))
        return false;
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const char16_t c : u"神爱世人测经") {
        if (c != 0 && !metrics.inFontUcs4(c))
            return false;
    }
    return true;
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
