/*
 * Reads tables of an old database in this process or in a child process, and carries the child's
 * result back over its standard output as a QDataStream. read() starts the child with the option,
 * the file and the table names. The child's serve() answers with the magic number, a success flag
 * and then either the tables or a problem text. The two stream operators mirror each other field
 * by field, so a change to one needs the same change in the other.
 */
#include "platform/JetReaderProcess.h"

#include <QDataStream>
#include <QProcess>

namespace jetreader {

namespace {

constexpr quint32 magic = 0x534a4554; // "SJET"
constexpr int startMs = 10000;
constexpr int readMs = 120000; // the full file takes well under a second

QString g_program;

std::vector<JetTable> readHere(const QString &file, const QStringList &tables)
{
    JetFile jet(file);
    std::vector<JetTable> out;
    for (const QString &name : tables) {
        JetTable table;
        table.name = name;
        // read() on a missing table would throw, so an empty table takes its place and the result
        // keeps one entry per requested name, in order.
        out.push_back(jet.hasTable(name) ? jet.read(name) : table);
    }
    return out;
}

QDataStream &operator<<(QDataStream &out, const JetTable &table)
{
    out << table.name << quint32(table.columns.size());
    for (const JetColumn &column : table.columns)
        out << column.name << qint32(column.type) << qint32(column.maxChars);
    out << quint32(table.rows.size());
    for (const std::vector<JetValue> &row : table.rows) {
        // No cell count is written: the receiver takes it from the columns, so each row must hold
        // exactly one value per column.
        for (const JetValue &value : row)
            out << value.null << value.integer << value.single << value.text;
    }
    return out;
}

QDataStream &operator>>(QDataStream &in, JetTable &table)
{
    quint32 columns = 0;
    in >> table.name >> columns;
    // The status test ends the loop at the first failed read, whatever count the stream gave.
    for (quint32 i = 0; i < columns && in.status() == QDataStream::Ok; ++i) {
        JetColumn column;
        qint32 type = 0;
        in >> column.name >> type >> column.maxChars;
        column.type = JetType(type);
        table.columns.push_back(column);
    }
    quint32 rows = 0;
    in >> rows;
    for (quint32 r = 0; r < rows && in.status() == QDataStream::Ok; ++r) {
        std::vector<JetValue> row(columns);
        for (JetValue &value : row)
            in >> value.null >> value.integer >> value.single >> value.text;
        table.rows.push_back(std::move(row));
    }
    return in;
}

} // namespace

void setProgram(const QString &program)
{
    g_program = program;
}

QString program()
{
    return g_program;
}

int serve(const QStringList &arguments, QIODevice &out)
{
    QDataStream stream(&out);
    // QDataStream writes a float as a double by default; both ends must set the same precision or
    // every later field shifts.
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    stream << magic;
    if (arguments.size() < 2) {
        stream << false << QStringLiteral("没有给出旧版数据库文件。");
        return 1;
    }
    try {
        // All tables are read before the success flag is written, so a JetFileError can still be
        // reported as a clean `false` plus text.
        const std::vector<JetTable> tables = readHere(arguments.at(1), arguments.mid(2));
        stream << true << quint32(tables.size());
        for (const JetTable &table : tables)
            stream << table;
    } catch (const JetFileError &error) {
        stream << false << error.problem();
    }
    return 0;
}

std::vector<JetTable> read(const QString &file, const QStringList &tables)
{
    if (g_program.isEmpty())
        return readHere(file, tables);
    QProcess child;
    child.setProgram(g_program);
    child.setArguments(QStringList { QString::fromLatin1(option), file } + tables);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice()); // libmdb's own warnings
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(startMs))
        throw JetFileError(QStringLiteral("无法启动读取旧文件的程序：%1").arg(child.errorString()));
    const QString damaged = QStringLiteral("文件已损坏：读取时出错（%1）。");
    // QProcess collects the child's output while it waits, so a large result does not block the
    // child on a full pipe.
    if (!child.waitForFinished(readMs)) {
        child.kill();
        child.waitForFinished();
        throw JetFileError(damaged.arg(QStringLiteral("读取超时")));
    }
    if (child.exitStatus() != QProcess::NormalExit)
        throw JetFileError(damaged.arg(QStringLiteral("读取程序意外结束")));

    const QByteArray bytes = child.readAllStandardOutput();
    QDataStream in(bytes);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 header = 0;
    bool ok = false;
    in >> header >> ok;
    if (header != magic || in.status() != QDataStream::Ok)
        throw JetFileError(damaged.arg(QStringLiteral("读取程序没有给出结果")));
    if (!ok) {
        QString problem;
        in >> problem;
        throw JetFileError(problem);
    }
    quint32 count = 0;
    in >> count;
    std::vector<JetTable> out(count);
    for (JetTable &table : out)
        in >> table;
    // A stream that ended early, or a table count other than the one asked for, is refused as a
    // whole.
    if (in.status() != QDataStream::Ok || count != quint32(tables.size()))
        throw JetFileError(damaged.arg(QStringLiteral("读取程序的结果不完整")));
    return out;
}

} // namespace jetreader
