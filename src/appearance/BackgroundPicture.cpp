/*
 * Decodes picture files on one pool thread and hands the results back to the object's own thread
 * through its event queue. load() numbers each request, the worker decodes and posts deliver(),
 * and deliver() accepts only the newest number. Image, thumbnail and path are therefore changed
 * together, and only in the object's thread.
 */
#include "appearance/BackgroundPicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

namespace {

// Larger pictures are reduced while decoding: nothing bigger is ever shown.
const QSize largestShown(3840, 2160);
const QSize thumbnailSize(48, 48);

} // namespace

// Counts the decodes in flight so waitForLoaded() can wait for them.
class BackgroundPicture::Worker {
public:
    void started()
    {
        QMutexLocker lock(&mutex);
        ++running;
    }
    void finished()
    {
        QMutexLocker lock(&mutex);
        --running;
        done.wakeAll();
    }
    void wait()
    {
        QMutexLocker lock(&mutex);
        while (running > 0)
            done.wait(&mutex);
    }

    QThreadPool pool;
    QMutex mutex;
    QWaitCondition done;
    int running = 0;
};

BackgroundPicture::BackgroundPicture(QObject *parent)
    : QObject(parent)
    , m_worker(new Worker)
{
    // One thread decodes the requests in the order they were made.
    m_worker->pool.setMaxThreadCount(1);
}

BackgroundPicture::~BackgroundPicture()
{
    // A running decode still uses this object and the worker, so both must outlive it.
    m_worker->pool.waitForDone();
    delete m_worker;
}

QImage BackgroundPicture::decode(const QString &path, QImage *thumbnail)
{
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The reduced size keeps the proportions: 4000 x 3000 becomes 2880 x 2160.
    if (size.isValid() && (size.width() > largestShown.width() || size.height() > largestShown.height()))
        reader.setScaledSize(size.scaled(largestShown, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_RGB32);
    if (thumbnail)
        *thumbnail = image.scaled(thumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void BackgroundPicture::load(const QString &path)
{
    const quint64 request = ++m_request;
    m_worker->started();
    m_worker->pool.start([this, request, path] {
        QImage thumbnail;
        const QImage image = decode(path, &thumbnail);
        // Posted before finished() is called: once waitForLoaded() wakes, the result is already in
        // the queue.
        QMetaObject::invokeMethod(
            this, [this, request, path, image, thumbnail] { deliver(request, path, image, thumbnail); },
            Qt::QueuedConnection);
        m_worker->finished();
    });
}

void BackgroundPicture::waitForLoaded()
{
    m_worker->wait();
    // The results wait in the event queue; take them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void BackgroundPicture::deliver(quint64 request, const QString &path, const QImage &image, const QImage &thumbnail)
{
    // With requests 1 and 2 made, m_request is 2 and the result of 1 is dropped. A failed decode
    // arrives as a null image and emits nothing.
    if (request != m_request || image.isNull())
        return;
    m_image = image;
    m_thumbnail = thumbnail;
    m_path = path;
    emit loaded();
}
