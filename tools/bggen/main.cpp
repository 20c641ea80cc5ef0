// Draws the shipped background pictures into the folder given as the argument.
#include "BackgroundPictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first; offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bggen <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The first picture that cannot be saved ends the run; those already written stay in the
    // folder.
    for (const auto &picture : backgroundpictures::drawAll()) {
        if (!picture.image.save(folder.filePath(picture.fileName), "JPG", 88)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(picture.fileName));
            return 1;
        }
    }
    return 0;
}
