#include "platform/ThreadedMediaPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

// How often the player's thread reports the position while playing.
constexpr int kSampleMs = 50;
// Between reports the position runs on with the clock, but no further than this past the
// last one: a player that stopped moving is not shown as moving for long.
constexpr double kMaxCarrySeconds = 0.3;
constexpr int kWatchdogMs = 250;
// A thread that does not finish its last command at shutdown is left behind after this.
constexpr unsigned long kShutdownWaitMs = 2000;

} // namespace

struct ThreadedMediaPlayer::Host {
    // Shared with the owner.
    QMutex mutex;
    ThreadedMediaPlayer *owner = nullptr; // null once the owner is gone or gave up on us
    std::atomic<quint64> answered { 0 };
    // The first player of a run starts the media framework, which may take a while on
    // a cold machine; that wait is not a hang.
    std::atomic<bool> created { false };

    // Only touched on the player's thread.
    QObject *context = nullptr;
    MediaPlayer *player = nullptr;
    QTimer *sampler = nullptr;
    quint64 epoch = 0;

    void post(Report report)
    {
        QMutexLocker lock(&mutex);
        if (!owner)
            return;
        // Queued to the owner's thread; dropped with the owner if it goes first.
        QMetaObject::invokeMethod(
            owner, [o = owner, report] { o->receive(report); }, Qt::QueuedConnection);
    }

    Report snapshot(Report::Kind kind) const
    {
        Report r;
        r.epoch = epoch;
        r.kind = kind;
        r.state = player->playState();
        r.position = player->position();
        r.duration = player->duration();
        return r;
    }

    void sample()
    {
        post(snapshot(Report::Sample));
        if (player->playState() != Playing)
            sampler->stop();
        else if (!sampler->isActive())
            sampler->start();
    }
};

ThreadedMediaPlayer::ThreadedMediaPlayer(Factory make, QObject *parent, int hangTimeoutMs)
    : MediaPlayer(parent)
    , m_make(std::move(make))
    , m_hangTimeoutMs(hangTimeoutMs)
    , m_watchdog(new QTimer(this))
{
    m_watchdog->setInterval(kWatchdogMs);
    connect(m_watchdog, &QTimer::timeout, this, &ThreadedMediaPlayer::checkAnswered);
}

ThreadedMediaPlayer::~ThreadedMediaPlayer()
{
    if (!m_host)
        return;
    {
        QMutexLocker lock(&m_host->mutex);
        m_host->owner = nullptr;
    }
    m_host.reset();
    m_thread->quit();
    if (m_thread->wait(kShutdownWaitMs))
        delete m_thread;
    else
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

void ThreadedMediaPlayer::ensureHost()
{
    if (m_host)
        return;
    auto host = std::make_shared<Host>();
    host->owner = this;
    m_thread = new QThread; // no parent: a stuck thread may outlive us
    m_thread->setObjectName(QStringLiteral("media player"));
    host->context = new QObject;
    host->context->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, host->context, &QObject::deleteLater);
    m_thread->start();
    m_host = host;

    QMetaObject::invokeMethod(
        host->context,
        [host, make = m_make] {
            host->player = make();
            host->player->setParent(host->context);
            host->created.store(true);
            host->sampler = new QTimer(host->context);
            host->sampler->setInterval(kSampleMs);
            QObject::connect(host->sampler, &QTimer::timeout, host->context, [host] { host->sample(); });
            QObject::connect(host->player, &MediaPlayer::playStateChanged, host->context, [host](PlayState) {
                host->post(host->snapshot(Report::State));
                host->sample();
            });
            QObject::connect(host->player, &MediaPlayer::errorOccurred, host->context, [host](const QString &text) {
                Report r = host->snapshot(Report::Error);
                r.message = text;
                host->post(r);
            });
        },
        Qt::QueuedConnection);
    // The player's settings go first, so the first file already plays with them.
    send(
        [volume = m_volume, muted = m_muted, rate = m_rate](MediaPlayer &p) {
            p.setVolume(volume);
            p.setMute(muted);
            p.setRate(rate);
        },
        false);
}

void ThreadedMediaPlayer::send(std::function<void(MediaPlayer &)> command, bool newEpoch)
{
    ensureHost();
    if (newEpoch)
        ++m_epoch;
    const quint64 epoch = m_epoch;
    const quint64 sequence = ++m_sent;
    if (!m_watchdog->isActive()) {
        m_answeredSeen = m_host->answered.load();
        m_sinceAnswer.start();
        m_watchdog->start();
    }
    QMetaObject::invokeMethod(
        m_host->context,
        [host = m_host, command = std::move(command), epoch, sequence] {
            host->epoch = epoch;
            command(*host->player);
            host->answered.store(sequence);
            host->sample();
        },
        Qt::QueuedConnection);
}

void ThreadedMediaPlayer::checkAnswered()
{
    if (!m_host) {
        m_watchdog->stop();
        return;
    }
    const quint64 answered = m_host->answered.load();
    if (answered >= m_sent) {
        m_watchdog->stop();
        return;
    }
    if (answered != m_answeredSeen || !m_host->created.load()) {
        m_answeredSeen = answered;
        m_sinceAnswer.start();
        return;
    }
    if (m_sinceAnswer.elapsed() < m_hangTimeoutMs)
        return;
    const QString file = m_filePath;
    const double at = m_basePosition;
    const bool reopen = !file.isEmpty() && m_state == Playing && !m_reopened;
    abandonHost();
    if (reopen) {
        // The backend's hang is a race inside it: the same file on a fresh player plays,
        // from where it was meant to be. Listeners see a late start, nothing else.
        m_reopened = true;
        open(file, at);
        return;
    }
    ++m_epoch;
    m_duration = 0.0;
    rebase(0.0, false);
    emit errorOccurred(
        QStringLiteral("Cannot play %1: the sound output stopped responding").arg(QDir::toNativeSeparators(file)));
    setState(Stopped);
}

void ThreadedMediaPlayer::abandonHost()
{
    m_watchdog->stop();
    {
        QMutexLocker lock(&m_host->mutex);
        m_host->owner = nullptr;
    }
    m_host.reset();
    // The thread ends if it ever gets back to its event loop; it deletes itself then.
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->quit();
    m_thread = nullptr;
    m_sent = 0;
    m_answeredSeen = 0;
}

void ThreadedMediaPlayer::receive(const Report &report)
{
    if (report.epoch != m_epoch || m_filePath.isEmpty())
        return;
    m_duration = report.duration;
    switch (report.kind) {
    case Report::Sample: {
        const bool moving = m_lastSample >= 0.0 && report.position > m_lastSample + 1e-4;
        m_lastSample = report.position;
        rebase(report.position, moving && m_state == Playing);
        break;
    }
    case Report::State:
        if (report.state == Stopped)
            setState(Stopped);
        break;
    case Report::Error:
        rebase(report.position, false);
        emit errorOccurred(report.message);
        setState(Stopped);
        break;
    }
}

void ThreadedMediaPlayer::rebase(double position, bool advancing)
{
    m_basePosition = std::max(0.0, position);
    m_advancing = advancing;
    m_sinceBase.start();
}

void ThreadedMediaPlayer::setState(PlayState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit playStateChanged(state);
}

void ThreadedMediaPlayer::setUrl(const QString &filePath)
{
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
    const QFileInfo info(filePath);
    const bool readable = info.isFile() && info.isReadable();
    m_filePath = readable ? info.absoluteFilePath() : filePath;
    m_reopened = false;
    open(filePath, 0.0);
    // A file that cannot be read is reported by the player; it never starts.
    if (readable)
        setState(Playing);
}

// Hands a file to the player, to start at `at` seconds; whatever the player still
// reports of the file before goes stale.
void ThreadedMediaPlayer::open(const QString &filePath, double at)
{
    m_duration = 0.0;
    m_lastSample = -1.0;
    rebase(at, false);
    send([filePath](MediaPlayer &p) { p.setUrl(filePath); }, true);
    if (at > 0.0)
        send([at](MediaPlayer &p) { p.setPosition(at); }, false);
}

void ThreadedMediaPlayer::close()
{
    m_filePath.clear();
    m_duration = 0.0;
    rebase(0.0, false);
    if (m_host)
        send([](MediaPlayer &p) { p.close(); }, true);
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

void ThreadedMediaPlayer::play()
{
    if (m_filePath.isEmpty() || m_state == Playing)
        return;
    rebase(m_basePosition, false);
    send([](MediaPlayer &p) { p.play(); }, false);
    setState(Playing);
}

void ThreadedMediaPlayer::pause()
{
    if (m_state != Playing)
        return;
    rebase(position(), false);
    send([](MediaPlayer &p) { p.pause(); }, false);
    setState(Paused);
}

void ThreadedMediaPlayer::stop()
{
    if (m_filePath.isEmpty())
        return;
    rebase(0.0, false);
    send([](MediaPlayer &p) { p.stop(); }, true);
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

double ThreadedMediaPlayer::position() const
{
    if (m_filePath.isEmpty())
        return 0.0;
    if (m_state != Playing || !m_advancing)
        return m_basePosition;
    const double carried = std::min(m_sinceBase.elapsed() / 1000.0 * m_rate, kMaxCarrySeconds);
    const double at = m_basePosition + carried;
    return m_duration > 0.0 ? std::min(at, m_duration) : at;
}

void ThreadedMediaPlayer::setPosition(double seconds)
{
    if (m_filePath.isEmpty())
        return;
    m_lastSample = -1.0;
    rebase(seconds, false);
    send([seconds](MediaPlayer &p) { p.setPosition(seconds); }, false);
}

double ThreadedMediaPlayer::duration() const
{
    return m_filePath.isEmpty() ? 0.0 : m_duration;
}

MediaPlayer::PlayState ThreadedMediaPlayer::playState() const
{
    return m_state;
}

void ThreadedMediaPlayer::setRate(double rate)
{
    rebase(position(), m_advancing);
    m_rate = std::clamp(rate, 0.25, 4.0);
    if (m_host)
        send([rate = m_rate](MediaPlayer &p) { p.setRate(rate); }, false);
}

int ThreadedMediaPlayer::volume() const
{
    return m_volume;
}

void ThreadedMediaPlayer::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    if (m_host)
        send([volume = m_volume](MediaPlayer &p) { p.setVolume(volume); }, false);
}

void ThreadedMediaPlayer::setMute(bool mute)
{
    m_muted = mute;
    if (m_host)
        send([mute](MediaPlayer &p) { p.setMute(mute); }, false);
}
