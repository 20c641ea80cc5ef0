#pragma once

#include "platform/JetFile.h"

#include <QStringList>

#include <vector>

class QIODevice;

// Reading an old database in a process of its own. libmdb parses whatever the file
// holds; a file damaged in a way no check foresaw must not take the program down (or
// freeze it) with it. The program runs itself with `option`, the child reads the tables
// and hands them back as plain values; a child that crashes or runs too long means a
// damaged file. QProcess starts it, so it works wherever the program runs.
namespace jetreader {

inline constexpr char option[] = "--read-old-database";

// The program to run as the reader; none (the default, as in tests) reads in this process.
void setProgram(const QString &program);
QString program();

// The child: `arguments` are option, file, table names. Writes the tables (a missing
// one as a table without columns) or the problem to `out`. Returns the exit code.
int serve(const QStringList &arguments, QIODevice &out);

// Reads `tables` of `file` through the reader program (or in this process when none is
// set). A missing table comes back without columns. Throws JetFileError.
std::vector<JetTable> read(const QString &file, const QStringList &tables);

} // namespace jetreader
