/*
 * Asks the addresses one after another until one gives a usable answer. askNext() starts a
 * request, readSome() gathers the body up to the limit, and finishSite() either emits fetched() or
 * goes on with askNext(). Timeouts and oversized bodies abort the reply, which brings them to
 * finishSite() too. After the last address an empty text is emitted.
 */
#include "help/VersionFetcher.h"

#include "help/VersionFile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

VersionFetcher::VersionFetcher(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_deadline(new QTimer(this))
{
    // This bounds the whole request, while the request's own transfer timeout starts again
    // whenever data moves.
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(versionfetch::siteTimeoutMs);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

VersionFetcher::~VersionFetcher() = default;

void VersionFetcher::fetch(const QList<QUrl> &addresses)
{
    // With an empty list fetched() is emitted during this call, so the receiver must be connected
    // and ready.
    m_addresses = addresses;
    m_next = 0;
    askNext();
}

void VersionFetcher::askNext()
{
    if (m_next >= m_addresses.size()) {
        emit fetched(QString());
        return;
    }
    QNetworkRequest request(m_addresses.at(m_next++));
    request.setTransferTimeout(versionfetch::siteTimeoutMs);
    // Redirects from https to http are refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_body.clear();
    m_tooLong = false;
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(versionfetch::byteCap + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > versionfetch::byteCap) {
            // Set before abort(), which can run finishSite() at once.
            m_tooLong = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionFetcher::readSome);
    connect(m_reply, &QNetworkReply::finished, this, &VersionFetcher::finishSite);
    m_deadline->start();
}

void VersionFetcher::readSome()
{
    if (!m_reply || m_tooLong)
        return;
    // Reads at most one byte beyond the limit: with 10 bytes left it asks for 11, and the eleventh
    // proves the body too long.
    m_body += m_reply->read(versionfetch::byteCap + 1 - m_body.size());
    if (m_body.size() > versionfetch::byteCap) {
        m_tooLong = true;
        m_reply->abort();
    }
}

void VersionFetcher::finishSite()
{
    m_deadline->stop();
    QNetworkReply *reply = m_reply;
    // Cleared before askNext() puts the next reply here. The old one is deleted later, since its
    // own signal is still running.
    m_reply = nullptr;
    reply->deleteLater();
    QString answer;
    // Without an HTTP status this is 0, which fails the range check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_tooLong && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        // Picks up what came after the last readyRead, under the same limit.
        m_body += reply->read(versionfetch::byteCap + 1 - m_body.size());
        if (m_body.size() <= versionfetch::byteCap)
            answer = QString::fromUtf8(m_body);
    }
    if (versionfile::usableLength(answer))
        emit fetched(answer);
    else
        askNext();
}
