/*
 * Gives the window tests a running main window with a passage on it, and two helpers that measure
 * images of it. ShownWindow builds the program in the order its parts depend on each other; the
 * helpers work on any image and keep no state.
 */
#pragma once

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QRect>

// The rows and columns holding pixels other than the background colour.
inline QRect inkBounds(const QImage &image, QColor background)
{
    // Stays null if no pixel qualifies.
    QRect box;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Compares grey levels, so faint edges are left out: against white (255), a grey of
            // 194 counts and 195 does not.
            if (qAbs(qGray(row[x]) - qGray(background.rgb())) > 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Pixels of exactly `colour` inside `area`.
inline int pixelsOf(const QImage &image, QColor colour, QRect area)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // Clipping keeps the row reads inside the image; an area wholly outside gives 0.
    area &= img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            n += (row[x] & 0xffffff) == (colour.rgb() & 0xffffff) ? 1 : 0;
    }
    return n;
}

// The real main window, shown offscreen, with Psalm 23:1-6 on the display.
struct ShownWindow {
    // Each member needs the one before it, so this order must stay. Destruction runs backwards,
    // and the folder goes last.
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    MainWindow window { core };
    WindowModeCommands &commands = core.windowModeCommands();
    SecondScreen &second = core.secondScreen();

    ShownWindow()
    {
        window.show();
        core.groups().choose(0, 2, 1, 22, 0, 5);
    }
    // Null while no mirror is open.
    MirrorWindow *mirror() { return window.windowModeView()->mirror(); }
};
