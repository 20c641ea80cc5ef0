#pragma once

#include <QString>

#include <stdexcept>

// A database that cannot be used: the message names the file and what is wrong, in
// words an operator can act on.
class StoreError : public std::runtime_error {
public:
    StoreError(const QString &file, const QString &problem)
        : std::runtime_error(problem.toStdString())
        , m_file(file)
        , m_problem(problem)
    {
    }

    const QString &file() const { return m_file; }
    const QString &problem() const { return m_problem; }
    QString message() const
    {
        return QStringLiteral("无法使用数据库文件：\n%1\n\n%2\n\n请重新安装本程序。").arg(m_file, m_problem);
    }
    // While the program runs, in the script of the run: see errorText().

private:
    QString m_file;
    QString m_problem;
};
