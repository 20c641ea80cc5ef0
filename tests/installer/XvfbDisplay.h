/*
 * Starts Xvfb as a child process, learns its display number and looks for windows there with
 * xdotool. The constructor waits for the server, so running() is meaningful as soon as it returns
 * and should be asked before display() is used. If either tool is missing, no server is started
 * and the display stays empty.
 */
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

// A private X server for starting a real program and reading its window's title.
class XvfbDisplay {
public:
    XvfbDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            return;
        // With -displayfd 1 the server picks a free display number itself and writes it to
        // standard output, so parallel runs do not collide.
        m_server.start(xvfb, { "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp" });
        QElapsedTimer waited;
        waited.start();
        // Waiting in short slices lets the loop notice a server that has exited, and give up after
        // 15 seconds.
        while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && waited.elapsed() < 15000)
            m_server.waitForReadyRead(200);
        // A line "99\n" becomes ":99".
        if (m_server.canReadLine())
            m_display = ':' + QString::fromUtf8(m_server.readLine()).trimmed();
    }
    ~XvfbDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }

    bool running() const { return !m_display.isEmpty(); }
    const QString &display() const { return m_display; }

    // Whether a window titled `title` appears within `timeoutMs`.
    bool showsWindow(const QString &title, int timeoutMs) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            // The pattern "." matches any non-empty name; the title is compared exactly
            // afterwards, so it needs no escaping as a regular expression.
            const QStringList ids = xdotool({ "search", "--name", "." });
            for (const QString &id : ids) {
                // A window may close between the two calls; value(0) then gives an empty string
                // instead of failing.
                if (xdotool({ "getwindowname", id }).value(0) == title)
                    return true;
            }
            QThread::msleep(200);
        }
        return false;
    }

private:
    QStringList xdotool(const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_display);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        tool.waitForFinished(5000);
        return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QProcess m_server;
    QString m_display;
};
