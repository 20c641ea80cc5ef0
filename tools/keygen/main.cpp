// Draws the on-screen keyboard's key pictures: "keybt" holds the normal and "keybt2"
// the pressed picture of every key, named by the key's code.
#include "KeyPictures.h"

#include "keyboard/KeyLayout.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keygen <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const char *sub : { "keybt", "keybt2" }) {
        if (!folder.mkpath(QString::fromLatin1(sub))) {
            std::fprintf(stderr, "keygen: cannot make %s\n", sub);
            return 1;
        }
    }
    for (const KeyCap &key : keylayout::keys()) {
        for (bool pressed : { false, true }) {
            const QString file
                = folder.filePath(QStringLiteral("%1/%2.png").arg(pressed ? "keybt2" : "keybt").arg(key.code));
            if (!keypictures::draw(key, pressed).save(file)) {
                std::fprintf(stderr, "keygen: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
