/*
 * Builds the display's pop-up menu by adding the program's existing actions to a ContextMenuModel
 * in the order they are to appear. The actions belong to the command objects reached through
 * AppCore, and the model is returned by value for the caller to show. Submenu captions are written
 * here in simplified characters and go through script.ui for the script of the run.
 */
#include "app/DisplayMenu.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/TranslationChoice.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "data/Script.h"
#include "display/WindowModeCommands.h"
#include "history/CopyCommands.h"
#include "selection/GroupCommands.h"

#include <QAction>

ContextMenuModel PrepareContextMenu(AppCore &core)
{
    const Script &script = core.services().script();
    TransportCommands &transport = core.transport();
    CopyCommands &copy = core.copyCommands();
    WindowModeCommands &modes = core.windowModeCommands();
    CanvasCommands &canvas = core.canvasCommands();

    ContextMenuModel menu;
    menu.add(transport.stop, true);
    menu.submenu(QStringLiteral("Mplayspend"), script.ui(QStringLiteral("播放速度")), transport.speed[0]);
    for (QAction *rate : transport.speed)
        menu.add(rate);
    menu.submenu(QStringLiteral("Mcopyabc"), script.ui(QStringLiteral("复制")));
    for (QAction *command : { copy.copyjw, copy.copyzj, copy.copyjwj, copy.copyjwjh })
        menu.add(command);
    // Ends the submenu first, so that the language choice is added beside it and not among the
    // copy commands.
    menu.endSubmenu();
    menu.add(core.translation().Mlanguage);

    menu.separator();
    menu.add(modes.f5esc);
    menu.add(core.groupCommands().clearDisplay);
    menu.add(modes.Mf9);

    menu.separator();
    menu.add(canvas.Pen);
    menu.submenu(QStringLiteral("Pencolor"), script.ui(QStringLiteral("画笔颜色")), canvas.Pclear);
    for (QAction *colour : canvas.penColour)
        menu.add(colour);
    menu.submenu(QStringLiteral("PenSize"), script.ui(QStringLiteral("画笔粗细")), canvas.Pclear);
    for (QAction *width : canvas.penWidth)
        menu.add(width);
    // The same step after the pen widths: the three canvas commands belong outside the submenu.
    menu.endSubmenu();
    for (QAction *command : { canvas.Pbk, canvas.Peraser, canvas.Pclear })
        menu.add(command);
    return menu;
}
