// Writes the pointer pictures of the pen canvas (red.ico, ..., eraser.ico) into a folder.
#include "CursorPictures.h"

#include "canvas/IconFile.h"
#include "canvas/PenPalette.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The core application is enough here, as the pictures are painted into images and hold no
    // text.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: cursorgen <image folder>\n";
        return 2;
    }
    const QDir folder(args[1]);
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }
    // Reports its own failure, so the callers below only need to gather the results.
    auto save = [&](const QImage &picture, const QString &name) {
        const QString path = folder.filePath(name + QStringLiteral(".ico"));
        if (iconfile::write(picture, path))
            return true;
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    };
    bool ok = true;
    // The save stands to the left of && so that it still runs after an earlier failure; swapped,
    // the first bad file would skip all the others.
    for (const penpalette::ColourEntry &entry : penpalette::colours)
        ok = save(penCursorPicture(penpalette::qcolor(entry.ole)), QString(entry.cursor)) && ok;
    ok = save(eraserCursorPicture(), QString(penpalette::eraserCursor)) && ok;
    return ok ? 0 : 1;
}
