/*
 * Stores one picture as an .ico file and loads it again, with or without Qt's icon plug-in.
 * Without the plug-in, a hand-built header and a single directory entry are put before PNG data,
 * and read() falls back to unpacking that same layout.
 */
#include "canvas/IconFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

namespace iconfile {

namespace {

constexpr int headerSize = 6;
constexpr int entrySize = 16;

QByteArray pngInIcon(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    QByteArray data(headerSize + entrySize, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, data.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, data.data() + at); };
    put16(2, 1); // an icon
    put16(4, 1); // one picture
    // A size field is one byte, and the format uses 0 for 256: a width of 32 is stored as 32, 256
    // as 0.
    data[headerSize + 0] = char(picture.width() >= 256 ? 0 : picture.width());
    data[headerSize + 1] = char(picture.height() >= 256 ? 0 : picture.height());
    put16(headerSize + 4, 1); // planes
    put16(headerSize + 6, 32); // bits per pixel
    put32(headerSize + 8, quint32(png.size()));
    // The PNG data follows directly, at byte 6 + 16 = 22.
    put32(headerSize + 12, quint32(headerSize + entrySize));
    return data + png;
}

// The first picture of an icon container when it holds PNG data.
QImage pngFromIcon(const QByteArray &data)
{
    if (data.size() < headerSize + entrySize || qFromLittleEndian<quint16>(data.constData() + 2) != 1)
        return {};
    const quint32 size = qFromLittleEndian<quint32>(data.constData() + headerSize + 8);
    const quint32 offset = qFromLittleEndian<quint32>(data.constData() + headerSize + 12);
    // Subtracting avoids the 32-bit wrap that offset + size could suffer. In a 100-byte file with
    // offset 22, sizes up to 78 pass.
    if (offset > quint32(data.size()) || size > quint32(data.size()) - offset)
        return {};
    return QImage::fromData(data.mid(offset, size), "PNG");
}

} // namespace

bool write(const QImage &picture, const QString &path, Container container)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (container == Container::Preferred && QImageWriter::supportedImageFormats().contains("ico")) {
        QImageWriter writer(&file, "ico");
        // Returning without commit() discards the temporary file and leaves an existing icon
        // untouched.
        if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32)))
            return false;
    } else {
        file.write(pngInIcon(picture));
    }
    // commit() also returns false when an earlier write to the file failed.
    return file.commit();
}

QImage read(const QString &path)
{
    QImageReader reader(path, "ico");
    QImage picture = reader.read();
    if (!picture.isNull())
        return picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return pngFromIcon(file.readAll());
}

} // namespace iconfile
