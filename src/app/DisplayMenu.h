#pragma once

#include "canvas/ContextMenuModel.h"

class AppCore;

// The display's pop-up menu `edit`, from the program's commands: stop, the reading speed,
// copying, the window and the passage, the pen canvas.
ContextMenuModel PrepareContextMenu(AppCore &core);
