/*
 * Holds both ends of the fetch through a child process. In the window's process,
 * VersionFetchProcess starts the program with the option and the addresses, collects its standard
 * output and reports through finish(). In the child, serve() loads the module, lets it fetch and
 * writes the answer to that output. The exit code and a byte limit decide whether the parent
 * accepts what was written.
 */
#include "help/VersionFetchProcess.h"

#include "help/WebAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

namespace versionfetch {

namespace {

QString g_program;

// The module's entry: fetches from `addresses` in turn, the first usable answer into
// `answer` (empty when none). Runs an event loop of its own until done.
using Fetch = void (*)(const QStringList *addresses, QByteArray *answer);

} // namespace

QString moduleName()
{
    return QStringLiteral("sorvelfetch");
}

void setProgram(const QString &program)
{
    g_program = program;
}

QString program()
{
    return g_program;
}

// Returns 0 once the answer is written, even an empty one, 1 when standard output cannot be opened
// and 2 when the module or its entry is not found.
int serve(const QStringList &arguments)
{
    QStringList addresses;
    for (const QString &address : arguments.mid(1)) {
        // Only web addresses: the transfer would read a file: or qrc: address as well.
        if (webaddress::isWebAddress(address))
            addresses << address;
    }
    // The full path ties the lookup to the program's folder; QLibrary adds the platform's prefix
    // and suffix to the name.
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(moduleName()));
    // resolve() loads the library if needed and gives null on failure. The cast is unchecked, so
    // Fetch must match the exported function exactly.
    const auto fetch = reinterpret_cast<Fetch>(module.resolve("sorvelFetchVersion"));
    if (!fetch)
        return 2;
    QByteArray answer;
    fetch(&addresses, &answer);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    out.write(answer);
    return 0;
}

} // namespace versionfetch

VersionFetchProcess::VersionFetchProcess(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
    m_child.setProcessChannelMode(QProcess::SeparateChannels);
    m_child.setStandardErrorFile(QProcess::nullDevice());
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(QString()); });
    // Nothing is read before the end, so bytesAvailable() is the total so far.
    connect(&m_child, &QProcess::readyReadStandardOutput, this, [this] {
        if (m_child.bytesAvailable() > versionfetch::byteCap)
            finish(QString());
    });
    // Other errors are left to finished(), which does not come when the start fails.
    connect(&m_child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QString());
    });
    connect(&m_child, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        const QByteArray bytes = m_child.readAllStandardOutput();
        if (status != QProcess::NormalExit || exitCode != 0 || bytes.size() > versionfetch::byteCap)
            finish(QString());
        else
            finish(QString::fromUtf8(bytes));
    });
}

VersionFetchProcess::~VersionFetchProcess()
{
    // Set first, because waitForFinished() can deliver finished() and finish() must then emit
    // nothing.
    m_done = true;
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished(1000);
    }
}

void VersionFetchProcess::fetch(const QList<QUrl> &addresses)
{
    QStringList arguments { QString::fromLatin1(versionfetch::option) };
    for (const QUrl &address : addresses)
        arguments << address.toString(QUrl::FullyEncoded);
    // For three sites the default is 3 * (5000 + 1000) + 5000 = 23000 ms. The timer starts before
    // the process, so a failure reported during start() can still stop it.
    m_deadline.start(
        m_deadlineMs >= 0 ? m_deadlineMs : int(addresses.size()) * (versionfetch::siteTimeoutMs + 1000) + 5000);
    m_child.start(m_program, arguments, QIODevice::ReadOnly);
}

void VersionFetchProcess::finish(const QString &answer)
{
    // The first outcome wins. m_done is not set back, so an object serves one fetch.
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    if (m_child.state() != QProcess::NotRunning)
        m_child.kill(); // its finished() comes later and finds the fetch over
    emit fetched(answer);
}
