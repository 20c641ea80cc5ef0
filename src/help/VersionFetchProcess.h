#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QUrl>

// The version file is fetched by a child process of this program. Asking a web site over
// TLS loads libraries and certificates that would otherwise stay resident in the window's
// process for the whole service (about 6 MiB) for one request at start-up, and a hostile
// site's answer is then parsed outside the process that shows the passage. The program
// runs itself with `option` and the addresses; the child asks them in turn
// (VersionFetcher) and writes the first usable answer, UTF-8, to its standard output.
// QProcess starts it, so it works wherever the program runs.
namespace versionfetch {

inline constexpr char option[] = "--fetch-version";

// The program to run as the fetcher; none (the default, as in tests) fetches on a thread
// of this process.
void setProgram(const QString &program);
QString program();

// The child: `arguments` are option, then the addresses. Runs its own event loop until
// the answer is written. Returns the exit code.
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
