#pragma once

#include <QString>

#include <functional>

class SqliteDatabase;

// Rewrites every verse text of the traditional table `biblef` as the conversion of the
// same row of the simplified table `bible`, in one transaction: on any failure nothing
// is changed. Returns the number of rows written.
int regenerateTraditionalVerses(SqliteDatabase &database, const std::function<QString(const QString &)> &toTraditional);
