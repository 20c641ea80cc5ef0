#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include "help/VersionFile.h"

// The version file is fetched by a child process of this program, with the network code
// of a module (libsorvelfetch in the program folder) only the child loads. Asking a web
// site over TLS loads libraries and certificates that would otherwise stay resident in
// the window's process for the whole service (about 7 MiB with the network library) for
// one request at start-up, and a hostile site's answer is parsed outside the process that
// shows the passage. The program runs itself with `option` and the addresses; the child
// asks them in turn (VersionFetcher) and writes the first usable answer, UTF-8, to its
// standard output. QProcess starts it, so it works wherever the program runs.
namespace versionfetch {

inline constexpr char option[] = "--fetch-version";
// Each site's whole transfer.
inline constexpr int siteTimeoutMs = 5000;
// The most bytes the longest usable answer (and one character more) takes in UTF-8:
// reading stops beyond it.
inline constexpr int byteCap = 4 * (versionfile::longestAnswer + 1);

// The program to run as the fetcher; none (the default, as in tests of other parts): no
// check.
void setProgram(const QString &program);
QString program();

// The module's name in the program folder.
QString moduleName();

// The child: `arguments` are option, then the addresses. Loads the module from the
// program's folder and runs the fetch there until the answer is written. Returns the
// exit code.
int serve(const QStringList &arguments);

} // namespace versionfetch

// One fetch through the child: emits fetched() once, with the child's answer or an empty
// text when it could not start, ended abnormally, wrote more than a version file holds
// or ran past the sites' time (`deadlineMs`; then it is ended).
class VersionFetchProcess : public QObject {
    Q_OBJECT

public:
    explicit VersionFetchProcess(QString program, QObject *parent = nullptr);
    ~VersionFetchProcess() override;

    void fetch(const QList<QUrl> &addresses);
    // Every site's transfer time and a few seconds to start, by default.
    void setDeadline(int ms) { m_deadlineMs = ms; }

signals:
    void fetched(const QString &answer);

private:
    void finish(const QString &answer);

    QString m_program;
    QProcess m_child;
    QTimer m_deadline;
    int m_deadlineMs = -1;
    bool m_done = false;
};
