#pragma once

#include <QImage>
#include <QString>

// Reading and writing the single-picture .ico files of the pointer pictures. Written with
// Qt's icon writer when the image plug-in is there, otherwise as PNG data in an icon
// container (which every current system reads); read back either way.
namespace iconfile {

enum class Container { Preferred, PngInIcon };

bool write(const QImage &picture, const QString &path, Container container = Container::Preferred);
QImage read(const QString &path); // null when the file is missing or unreadable

} // namespace iconfile
