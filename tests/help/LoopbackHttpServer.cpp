/*
 * Answers HTTP requests with canned replies from a socket server in a thread of its own. Tests
 * register answers by path and read back the requested paths from their own thread, while serve()
 * works in the server's thread, so m_mutex guards both collections. Each connection gets one
 * reply.
 */
#include "help/LoopbackHttpServer.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer()
{
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
    // The constructor blocks until the server listens, so base() can read m_port without a lock.
    // The server is created here because it must belong to the thread that runs it.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server = new QTcpServer;
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] { serve(); });
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The server is deleted in its own thread, before quit() ends the event loop that this
    // blocking call needs. Its sockets are its children and go with it.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void LoopbackHttpServer::setAnswer(const QByteArray &path, Answer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(path, std::move(answer));
}

QString LoopbackHttpServer::base(const QString &folder) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_port).arg(folder);
}

QStringList LoopbackHttpServer::requestedPaths() const
{
    QMutexLocker lock(&m_mutex);
    return m_requested;
}

void LoopbackHttpServer::serve()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (socket->property("answered").toBool())
                return;
            // Peeking leaves the bytes in place, so a head that arrives in pieces is examined
            // again from its start.
            const QByteArray head = socket->peek(8192);
            if (!head.contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            socket->readAll();
            // "GET /a/nobver.txt HTTP/1.1" split at spaces has the path as item 1.
            const QByteArray path = head.split(' ').value(1);
            Answer answer;
            {
                QMutexLocker lock(&m_mutex);
                m_requested << QString::fromLatin1(path);
                answer = m_answers.value(path, Answer { 404, "not here", {}, false, true });
            }
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
            if (!answer.location.isEmpty())
                reply += "Location: " + answer.location + "\r\n";
            if (!answer.drip && answer.sendLength)
                reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            reply += "Content-Type: text/plain\r\nConnection: close\r\n\r\n";
            socket->write(reply);
            if (!answer.drip) {
                socket->write(answer.body);
                socket->disconnectFromHost();
                return;
            }
            auto *drip = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            // After the last byte nothing more is written and the connection stays open, so the
            // client never sees an end.
            QObject::connect(drip, &QTimer::timeout, socket, [socket, body = answer.body, sent] {
                if (*sent < body.size())
                    socket->write(body.mid((*sent)++, 1));
            });
            drip->start(1000);
        });
    }
}
