/*
 * Keeps up to m_maxRunning processes going from inside a local event loop. fill starts jobs while
 * there is room, finish books one out and queues fill again, and the loop ends when nothing is
 * running and nothing more may start. The first failure is kept and stops further starts.
 */
#include "ProcessPool.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Set on a process before it is killed, so the finished handler can tell a timeout from a crash.
const char *const timedOutProperty = "sorvelTimedOut";

QString describe(const ProcessJob &job)
{
    return QFileInfo(job.program).fileName();
}

} // namespace

// At least one process must be allowed: with 0, run() would start nothing and still report
// success.
ProcessPool::ProcessPool(int maxRunning, int timeoutMs)
    : m_maxRunning(std::max(1, maxRunning))
    , m_timeoutMs(timeoutMs)
{
}

QString ProcessPool::run(const std::vector<ProcessJob> &jobs)
{
    QEventLoop loop;
    size_t next = 0;
    int running = 0;
    QString failure;
    std::function<void()> fill;

    // Refilling is queued: a program that fails to start reports it inside start().
    const auto finish = [&](QProcess *process, const QString &problem) {
        if (!problem.isEmpty() && failure.isEmpty())
            failure = problem;
        // Cuts both handlers, so a process is counted out of running only once.
        process->disconnect(&loop);
        if (auto *timer = process->findChild<QTimer *>())
            timer->stop();
        // Deletion is deferred because this runs inside one of the process's own signals, possibly
        // still within start().
        process->deleteLater();
        --running;
        QMetaObject::invokeMethod(&loop, fill, Qt::QueuedConnection);
    };

    // The lambdas hold references to locals of run() and to elements of jobs, which stay valid
    // because run() returns only when no process is left running.
    fill = [&] {
        while (failure.isEmpty() && running < m_maxRunning && next < jobs.size()) {
            const ProcessJob &job = jobs[next++];
            auto *process = new QProcess(&loop);
            auto *timer = new QTimer(process);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, process, [process] {
                process->setProperty(timedOutProperty, true);
                process->kill(); // reported by the finished handler
            });
            QObject::connect(process, &QProcess::finished, &loop,
                [this, process, &job, &finish](int exitCode, QProcess::ExitStatus status) {
                    QString problem;
                    if (process->property(timedOutProperty).toBool()) {
                        problem = QStringLiteral("%1 did not finish within %2 s")
                                      .arg(describe(job))
                                      .arg(m_timeoutMs / 1000);
                    } else if (status != QProcess::NormalExit || exitCode != 0) {
                        const QString detail = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                        problem = QStringLiteral("%1 failed (exit code %2)%3")
                                      .arg(describe(job))
                                      .arg(exitCode)
                                      .arg(detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
                    }
                    finish(process, problem);
                });
            QObject::connect(
                process, &QProcess::errorOccurred, &loop, [process, &job, &finish](QProcess::ProcessError error) {
                    // QProcess sends no finished signal after FailedToStart, so it is handled
                    // here. Other errors, such as a crash, are left to the finished handler.
                    if (error == QProcess::FailedToStart)
                        finish(process, QStringLiteral("cannot run %1: %2").arg(job.program, process->errorString()));
                });
            ++running;
            process->setProcessChannelMode(QProcess::SeparateChannels);
            // Output is discarded; standard error stays readable for the failure message.
            process->setStandardOutputFile(QProcess::nullDevice());
            process->start(job.program, job.arguments);
            // If start() failed at once, finish has already run and there is nothing to feed or
            // time.
            if (process->state() != QProcess::NotRunning) {
                if (!job.input.isEmpty())
                    process->write(job.input);
                // Lets a program that reads its input to the end see that end.
                process->closeWriteChannel();
                timer->start(m_timeoutMs);
            }
        }
        if (running == 0)
            loop.quit();
    };

    // Jobs may all be over before the loop starts, and a quit() sent before exec() has no effect,
    // hence the test of running.
    fill();
    if (running > 0)
        loop.exec();
    return failure;
}
