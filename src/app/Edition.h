#pragma once

#include <QString>

// The edition is fixed when the program is built: the voiced edition plays verse
// recordings, the silent one does not.
namespace edition {

constexpr bool silentEdition = SORVEL_SILENT_EDITION;
constexpr float versionNumber = 5.202f;

QString databaseFileName(bool silent = silentEdition);
// "Sorvel5.20版--SP2" / "Sorvel5.20无声版--SP2", in simplified characters.
QString versionName(bool silent = silentEdition);

} // namespace edition
