#pragma once

#include "platform/BibleModules.h"

#include <memory>

// Loads the SWORD module of the program folder on first use (the program itself links no
// SWORD code) and opens the translations through it. Null, and why in `error`, when the
// module cannot be loaded.
namespace swordlibrary {

// `moduleFolders`: the module libraries to read (folders holding "mods.d"); empty means
// the system's and the user's usual libraries.
std::unique_ptr<BibleModules> open(
    const QString &programFolder, const QStringList &moduleFolders = {}, QString *error = nullptr);
QString moduleName();

} // namespace swordlibrary
