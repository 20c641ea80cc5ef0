#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>

class QTcpServer;

// A small HTTP server on 127.0.0.1 for the update check's tests, run in a thread of its
// own so that its work never counts as a stall of the thread under test. Each path has
// a canned answer; unknown paths get 404.
class LoopbackHttpServer {
public:
    struct Answer {
        Answer(
            int status = 200, QByteArray body = {}, QByteArray location = {}, bool drip = false, bool sendLength = true)
            : status(status)
            , body(std::move(body))
            , location(std::move(location))
            , drip(drip)
            , sendLength(sendLength)
        {
        }
        int status;
        QByteArray body;
        QByteArray location; // sent as Location: for a redirect
        bool drip; // the body one byte a second, never finished in time
        bool sendLength; // Content-Length header
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    void setAnswer(const QByteArray &path, Answer answer);
    QString base(const QString &folder) const; // "http://127.0.0.1:port/folder/"
    QStringList requestedPaths() const;

private:
    void serve();

    QThread m_thread;
    QObject *m_context = nullptr; // lives in m_thread
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QByteArray, Answer> m_answers;
    QStringList m_requested;
};
