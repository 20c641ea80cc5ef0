#pragma once

#include "canvas/PenPalette.h"

#include <QString>
#include <QStringView>

#include <vector>

class PenCanvas;
class Script;

// What the display's pop-up menu depends on when it opens.
struct ContextMenuInputs {
    bool passageShown = false; // at least one title laid out
    bool currentGroupHasFirstVerse = false; // the current verse group has a first verse
    bool stopEnabled = false; // the stop button Cmdstop
    int windowMode = 8; // 5 full screen .. 8 normal
    int speedIndex = 4; // Mspend item of the playback rate
    bool secondScreenOn = false; // wdf9 checked
    bool silentEdition = false;
    // From the pen canvas (see takeCanvasState).
    bool canvasShown = false;
    bool canvasWhite = false;
    bool erasing = false;
    PenColour penColour = penpalette::startColour;
    int penWidthIndex = penpalette::startWidthIndex;
};

void takeCanvasState(ContextMenuInputs &inputs, const PenCanvas &canvas);

// One item of the menu: its name (the action's object name), the sub-menu it sits in
// ("" for the top level), and how it shows now. Separators have an empty name.
struct ContextMenuItem {
    QString name;
    QString parent;
    QString caption;
    bool separator = false;
    bool submenu = false;
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// The `edit` menu in display order, every caption in the script of the run.
struct ContextMenuModel {
    std::vector<ContextMenuItem> items;

    const ContextMenuItem *item(QStringView name) const;
};

// The caption of the command `f5esc` in window mode `windowMode`, in simplified characters:
// the menu item and the command's own action both show it.
inline const char *f5escCaption(int windowMode)
{
    return windowMode == 5 ? "正常窗口_F8" : "全屏显示_F5";
}

ContextMenuModel PrepareContextMenu(const ContextMenuInputs &inputs, const Script &script);
