/*
 * Describes the database's tables once, as data, and builds their CREATE TABLE statements from it.
 * table() finds a description by name in the list that tables() holds, and createStatement() turns
 * one into SQL with the column types from sqlType(). LegacyTaker uses the same descriptions to
 * find and check the columns of an old file, so a change here alters both what is created and what
 * an import demands.
 */
#include "data/Schema.h"

#include "platform/SqliteDatabase.h"

#include <stdexcept>

namespace schema {

namespace {

// Shared by `bible` and `biblef`, which is why LegacyTaker can check both against one list. Its
// timing code reads these fields by position, strjw at 0 to preend at 6, so their order must not
// change without it. tables() copies this list on its first call, which must therefore come after
// this file's globals are built.
const std::vector<Field> verseFields = {
    { "strjw", FieldType::Text },
    { "chaptersn", FieldType::Integer },
    { "versesn", FieldType::Integer },
    { "soundname", FieldType::Text },
    { "soundstart", FieldType::Real },
    { "soundend", FieldType::Real },
    { "preend", FieldType::Real },
};

// Shared by `bibleid` and `bibleidf`, and copied by tables() in the same way.
const std::vector<Field> catalogueFields = {
    { "fullname", FieldType::Text },
    { "shortname", FieldType::Text },
    { "py", FieldType::Text },
    { "kindsn", FieldType::Integer },
    { "ChapterNumber", FieldType::Integer },
    { "firstSN", FieldType::Integer },
    { "verseNumber", FieldType::Integer },
};

// Every column is NOT NULL with a default, so an insert that names only some fields leaves '' or 0
// in the others, and a flag left out reads as False.
const char *sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return "TEXT NOT NULL DEFAULT ''";
    case FieldType::Real:
        return "REAL NOT NULL DEFAULT 0";
    case FieldType::Integer:
    case FieldType::Flag:
        break;
    }
    return "INTEGER NOT NULL DEFAULT 0";
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its tables and fields.
const std::vector<Table> &tables()
{
    // LegacyTaker reads `bibleread` and `savejw` by field position, so new fields there must not
    // shift the old ones. `save` is read by name, but each of its fields needs a rule in
    // saveRules().
    static const std::vector<Table> all = {
        { "save",
            {
                { "VER", FieldType::Real },
                { "vername", FieldType::Text },
                { "ft", FieldType::Flag },
                { "btrue", FieldType::Integer },
                { "bname", FieldType::Integer },
                { "bsize", FieldType::Integer },
                { "bbkcolor", FieldType::Integer },
                { "bfcolor", FieldType::Integer },
                { "btext", FieldType::Text },
                { "whj", FieldType::Integer },
                { "wname", FieldType::Integer },
                { "tname", FieldType::Integer },
                { "wsize", FieldType::Integer },
                { "wbkcolor", FieldType::Integer },
                { "wfcolor", FieldType::Integer },
                { "tcolor", FieldType::Integer },
                { "bkimagetrue", FieldType::Flag },
                { "bkimage", FieldType::Text },
                { "jcolor", FieldType::Integer },
                { "up", FieldType::Integer },
                { "down", FieldType::Integer },
                { "left", FieldType::Integer },
                { "right", FieldType::Integer },
                { "cshow", FieldType::Flag },
                { "lrck1", FieldType::Integer },
                { "lrck2", FieldType::Integer },
                { "lrcopc", FieldType::Integer },
                { "lrccolor", FieldType::Integer },
                { "playtime", FieldType::Integer },
                { "playauto", FieldType::Integer },
                { "lrcgd", FieldType::Flag },
                { "handlrc", FieldType::Flag },
                { "bkmusic", FieldType::Flag },
                { "musicn", FieldType::Integer },
            } },
        { "bible", verseFields },
        { "biblef", verseFields },
        { "bibleid", catalogueFields },
        { "bibleidf", catalogueFields },
        { "bibleread",
            {
                { "readbook", FieldType::Integer },
                { "readgp", FieldType::Integer },
                { "readz", FieldType::Integer },
                { "readstr", FieldType::Text },
                { "readtime", FieldType::Text },
                { "readdate", FieldType::Text },
                { "renabled", FieldType::Flag },
            } },
        { "savejw",
            {
                { "savecount", FieldType::Integer },
                { "savejw", FieldType::Text },
                { "savej0", FieldType::Integer },
                { "savej1", FieldType::Integer },
                { "savej2", FieldType::Integer },
                { "savej3", FieldType::Integer },
                { "savej4", FieldType::Integer },
                { "savej5", FieldType::Integer },
            } },
    };
    return all;
}

// The name must match exactly, including case. An unknown one is a mistake in the program and not
// in the data, hence a logic_error and not a null result.
const Table &table(const char *name)
{
    for (const Table &candidate : tables()) {
        if (qstrcmp(candidate.name, name) == 0)
            return candidate;
    }
    throw std::logic_error("unknown table");
}

// Some names, such as left and right, are also SQL keywords, so all go through quoted(). For
// savecount the column is the quoted name followed by INTEGER NOT NULL DEFAULT 0. No primary key
// is declared, so the tables keep SQLite's implicit rowid, which the import uses to order and
// address rows.
QString createStatement(const Table &table)
{
    QStringList columns;
    for (const Field &field : table.fields)
        columns << SqliteDatabase::quoted(QString::fromLatin1(field.name)) + QLatin1Char(' ')
                + QLatin1String(sqlType(field.type));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(SqliteDatabase::quoted(QString::fromLatin1(table.name)), columns.join(QStringLiteral(", ")));
}

} // namespace schema
