#include "platform/MediaLibrary.h"

#include <QDir>
#include <QLibrary>

namespace medialibrary {

namespace {

using Factory = MediaPlayer *(*)(int);

} // namespace

QString moduleName()
{
    return QStringLiteral("sorvelmedia");
}

std::unique_ptr<MediaPlayer> create(const QString &programFolder, Kind kind, QString *error)
{
    QLibrary module(QDir(programFolder).filePath(moduleName()));
    auto factory = reinterpret_cast<Factory>(module.resolve("sorvelCreateMediaPlayer"));
    if (!factory) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    // The module stays loaded for the rest of the run (QLibrary does not unload on
    // destruction).
    return std::unique_ptr<MediaPlayer>(factory(int(kind)));
}

} // namespace medialibrary
