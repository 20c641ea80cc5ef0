#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

// The column types an old installation's database uses.
enum class JetType { Boolean, Integer, LongInteger, Single, Text, Memo, Other };

// One stored value, read from the row's bytes: NULL is kept apart from the empty text
// (the row's null bitmap), a Single is the stored 32-bit float, a Boolean is true/false
// whatever the writer's convention (-1 or 1).
struct JetValue {
    bool null = true;
    qint32 integer = 0; // Integer, LongInteger, Boolean (1 / 0)
    float single = 0;
    QString text; // Text, Memo
};

struct JetColumn {
    QString name;
    JetType type = JetType::Other;
    int maxChars = 0; // Text: the declared length in characters
};

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::vector<std::vector<JetValue>> rows;

    // Column names are matched without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
};

// The file cannot be read: `problem` says why, in words for the operator.
class JetFileError : public std::runtime_error {
public:
    explicit JetFileError(const QString &problem)
        : std::runtime_error(problem.toStdString())
        , m_problem(problem)
    {
    }
    const QString &problem() const { return m_problem; }

private:
    QString m_problem;
};

// A Jet 4 (Access 2000) database file opened read-only through libmdb. The file is
// never written. Its header and page structure are checked before libmdb sees it, and
// every table read is checked against the row count its definition stores, so a cut or
// overwritten file is refused instead of read in part. A database password needs no
// key here: it does not encrypt the pages.
class JetFile {
public:
    // Throws JetFileError when the file is missing, not a Jet 4 database or damaged.
    explicit JetFile(const QString &path);
    ~JetFile();
    JetFile(const JetFile &) = delete;
    JetFile &operator=(const JetFile &) = delete;

    QStringList tableNames() const;
    bool hasTable(const QString &name) const;
    // Every row of `name`, in stored order. Throws JetFileError when the table is
    // missing or its pages do not hold the rows it declares.
    JetTable read(const QString &name);

    // The header check on its own: an empty string when the first page and the size
    // describe a Jet 4 file, otherwise the problem.
    static QString headerProblem(const QByteArray &firstPage, qint64 fileSize);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    qint64 m_pageCount = 0;
};
