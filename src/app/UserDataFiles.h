#pragma once

#include <QString>

// Where the program keeps a file it writes (its database, sorvel.ini). Normally beside
// the program. A program folder installed by a package (its sorvel.ini says
// "[program] userData=true"), or one this user cannot write, keeps them in the user's
// data folder (~/.local/share/sorvel): copied there from the program folder the first
// time and used from there on, so each user has their own settings.
namespace userdatafiles {

// `programFile`: the file's path in the program folder.
QString locate(const QString &programFile);
// True when this user has no copy of `programFile` yet and locate() would make one now
// (the first start of a per-user installation).
bool firstUse(const QString &programFile);
// ~/.local/share/sorvel
QString userFolder();

} // namespace userdatafiles
