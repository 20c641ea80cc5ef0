#pragma once

#include "help/VersionFetchProcess.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches the version file from the sites in turn until one answers with 8..100
// characters. Part of the fetch module (libsorvelfetch), which only the fetching child
// process loads (versionfetch): each site gets 5 seconds for the whole transfer, at most
// a few hundred bytes are read (a longer answer counts as too long) and redirects are
// limited.
class VersionFetcher : public QObject {
    Q_OBJECT

public:
    explicit VersionFetcher(QObject *parent = nullptr);
    ~VersionFetcher() override;

    // Asks the addresses in order; emits fetched() once, with the first usable answer
    // or an empty text.
    void fetch(const QList<QUrl> &addresses);

signals:
    void fetched(const QString &answer);

private:
    void askNext();
    void readSome();
    void finishSite();

    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_deadline = nullptr;
    QNetworkReply *m_reply = nullptr;
    QList<QUrl> m_addresses;
    int m_next = 0;
    QByteArray m_body;
    bool m_tooLong = false;
};
