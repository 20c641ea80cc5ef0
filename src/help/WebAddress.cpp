/*
 * Checks scheme and host before an address reaches an opener; text is parsed strictly, so a
 * malformed address is refused instead of being repaired.
 */
#include "help/WebAddress.h"

#include <QDesktopServices>
#include <QtDebug>

namespace webaddress {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool isWebAddress(const QString &address)
{
    return isWebAddress(QUrl(address, QUrl::StrictMode));
}

bool open(const QString &address, const Opener &opener)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        // At most 200 characters reach the log, however long the address is.
        qWarning().noquote() << "Not a web address, not opened:" << address.left(200);
        return false;
    }
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace webaddress
