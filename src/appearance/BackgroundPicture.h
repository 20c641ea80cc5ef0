#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// The background picture of the display area and its thumbnail. A picture file is decoded
// on a worker thread (a 4000 x 3000 photograph takes longer than a frame), reduced to at
// most a large screen's size; the display scales it once per size change. A file that is
// missing or cannot be decoded leaves the previous picture in place, silently.
class BackgroundPicture : public QObject {
    Q_OBJECT

public:
    explicit BackgroundPicture(QObject *parent = nullptr);
    ~BackgroundPicture() override;

    // Starts decoding `path`; loaded() follows when it succeeds. A later request
    // supersedes an earlier one that has not finished.
    void load(const QString &path);
    // Waits for the request in flight (tests, and start-up pictures before the first
    // paint when the caller wants them). Returns at once when none is running.
    void waitForLoaded();

    const QImage &image() const { return m_image; }
    const QImage &thumbnail() const { return m_thumbnail; }
    const QString &path() const { return m_path; }

    // Decodes a picture file into the sizes the program shows; null when it cannot.
    static QImage decode(const QString &path, QImage *thumbnail = nullptr);

signals:
    void loaded();

private:
    void deliver(quint64 request, const QString &path, const QImage &image, const QImage &thumbnail);

    QImage m_image;
    QImage m_thumbnail;
    QString m_path;
    quint64 m_request = 0;
    class Worker;
    Worker *m_worker;
};
