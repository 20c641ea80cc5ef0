#pragma once

#include <QStringList>

// The command line `Sorvel --import OLD.dat`: brings an old installation's database
// across into the program's database, prints the report and ends.
namespace importcommand {

// True when the arguments (argv[1]...) ask for an import.
bool requested(const QStringList &arguments);
// Runs the import with the program folder's database; returns the exit code (0 when
// the data was taken, 1 when nothing was). Needs a QCoreApplication.
int run(const QStringList &arguments, const QString &programFolder);

} // namespace importcommand
