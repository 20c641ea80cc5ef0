#pragma once

#include "platform/MediaPlayer.h"

#include <memory>

// Loads the player module from the program folder on first use and creates players
// from it. Returns null (and says why in `error`) when the module cannot be loaded.
namespace medialibrary {

enum class Kind { Recording = 0, Music = 1 };

std::unique_ptr<MediaPlayer> create(const QString &programFolder, Kind kind, QString *error = nullptr);
QString moduleName();

} // namespace medialibrary
