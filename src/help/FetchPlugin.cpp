// Entry point of the fetch module: the child process of the update check asks it for the
// version file (versionfetch::serve).
#include "help/VersionFetcher.h"

#include <QEventLoop>
#include <QUrl>

extern "C" Q_DECL_EXPORT void sorvelFetchVersion(const QStringList *addresses, QByteArray *answer)
{
    QList<QUrl> urls;
    for (const QString &address : *addresses)
        urls << QUrl(address);
    VersionFetcher fetcher;
    QEventLoop loop;
    QObject::connect(&fetcher, &VersionFetcher::fetched, &loop, [&](const QString &text) {
        *answer = text.toUtf8();
        loop.quit();
    });
    QMetaObject::invokeMethod(
        &fetcher, [&] { fetcher.fetch(urls); }, Qt::QueuedConnection);
    loop.exec();
}
