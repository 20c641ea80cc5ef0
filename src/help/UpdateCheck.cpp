/*
 * Runs the update check as a chain of steps on the thread of its owner. start() arms a timer,
 * check() hands the addresses to a child process, answered() turns the reply into an offer or
 * none, and askWhenAllowed() puts the question, or tries again later while asking is not possible.
 * The chain ends with finished(), whatever the outcome.
 */
#include "help/UpdateCheck.h"

#include "help/VersionFetchProcess.h"
#include "help/WebAddress.h"

#include <QSettings>
#include <QtDebug>

UpdateCheck::UpdateCheck(QStringList sites, QString fileName, float programVersion, QObject *parent)
    : QObject(parent)
    , m_programVersion(programVersion)
{
    // Plain joining, hence the rule that a site ends in a slash: "x/" and "bver.txt" give
    // "x/bver.txt".
    for (const QString &site : sites)
        m_addresses << QUrl(site + fileName);
    Tupdata.setSingleShot(true);
    Tupdata.setInterval(1000);
    connect(&Tupdata, &QTimer::timeout, this, &UpdateCheck::check);
    m_askRetry.setSingleShot(true);
    m_askRetry.setInterval(250);
    connect(&m_askRetry, &QTimer::timeout, this, &UpdateCheck::askWhenAllowed);
}

// A fetch still under way is a QObject child, so it is deleted with this object and its destructor
// ends the process.
UpdateCheck::~UpdateCheck() = default;

QStringList UpdateCheck::sitesFromIni(const QString &iniFile)
{
    const QSettings ini(iniFile, QSettings::IniFormat);
    // A value with commas reads as a list; one without as a single text.
    QStringList values = ini.value(QStringLiteral("update/sites")).toStringList();
    // A quoted value with commas arrives as one text and is split here.
    if (values.size() == 1)
        values = values.first().split(QLatin1Char(','));
    QStringList sites;
    for (const QString &value : values) {
        const QString site = value.trimmed();
        if (site.isEmpty())
            continue;
        if (!webaddress::isWebAddress(site) || !site.endsWith(QLatin1Char('/'))) {
            qWarning().noquote() << "sorvel.ini: update site ignored (not a web address ending in /):" << site;
            continue;
        }
        // Only accepted sites count: of five entries with two invalid ones, the other three are
        // all kept.
        if (sites.size() < 3)
            sites << site;
    }
    return sites;
}

QString UpdateCheck::versionFileName(bool silentEdition)
{
    return silentEdition ? QStringLiteral("nobver.txt") : QStringLiteral("bver.txt");
}

void UpdateCheck::start()
{
    Tupdata.start();
}

void UpdateCheck::check()
{
    Tupdata.stop();
    // A later start() may fire the timer again, but then nothing is fetched and finished() is not
    // repeated.
    if (m_ran)
        return;
    m_ran = true;
    if (m_addresses.isEmpty() || versionfetch::program().isEmpty()) {
        emit finished();
        return;
    }
    m_child = new VersionFetchProcess(versionfetch::program(), this);
    // Queued, so that answered() runs after the child object has left the code that emitted the
    // signal, even if it fails within fetch().
    connect(m_child, &VersionFetchProcess::fetched, this, &UpdateCheck::answered, Qt::QueuedConnection);
    m_child->fetch(m_addresses);
}

void UpdateCheck::answered(const QString &answer)
{
    if (m_child) {
        m_child->deleteLater();
        m_child = nullptr;
    }
    m_offer = versionfile::parse(answer, m_programVersion);
    if (m_offer && !webaddress::isWebAddress(m_offer->address)) {
        // Yes could open nothing: no question at all.
        qWarning().noquote() << "Update offer ignored, its download address is not a web address:"
                             << m_offer->address.left(200);
        m_offer.reset();
    }
    askWhenAllowed();
}

void UpdateCheck::askWhenAllowed()
{
    if (!m_offer) {
        emit finished();
        return;
    }
    // Without an ask hook the offer waits as well, and is tried again every 250 ms with no limit.
    if ((m_hooks.mayAskNow && !m_hooks.mayAskNow()) || !m_hooks.ask) {
        m_askRetry.start();
        return;
    }
    // Taken out before ask(), which may run an event loop of its own: a call arriving meanwhile
    // finds no offer and does not ask twice.
    const versionfile::Offer offer = *m_offer;
    m_offer.reset();
    const QString question
        = text(QStringLiteral("软件有新的版本")) + offer.versionText + text(QStringLiteral("，是否下载更新?"));
    if (m_hooks.ask(text(QStringLiteral("软件更新")), question))
        webaddress::open(offer.address, m_hooks.open);
    emit finished();
}

QString UpdateCheck::text(const QString &simplified) const
{
    return m_convert ? m_convert(simplified) : simplified;
}
