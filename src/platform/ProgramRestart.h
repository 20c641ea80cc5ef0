#pragma once

#include <QString>
#include <QStringList>

// Starting the program again (after the language changed). request() only marks the
// wish and ends the event loop: the program first lets go of its windows and its
// database, then calls startAgain(), so the new instance never meets the old one's
// window or a lock on the file.
class ProgramRestart {
public:
    virtual ~ProgramRestart() = default;
    virtual void request() = 0;
};

// The program's own executable, with the arguments it was started with, in its folder.
class ProcessRestart : public ProgramRestart {
public:
    ProcessRestart(QString program, QStringList arguments, QString folder);
    // This process's own executable and arguments.
    static ProcessRestart ofThisProcess(const QString &folder);

    void request() override;
    bool requested() const { return m_requested; }
    // Starts the program detached; false with the reason when it could not be started.
    bool startAgain(QString *reason) const;

private:
    QString m_program;
    QStringList m_arguments;
    QString m_folder;
    bool m_requested = false;
};
