#pragma once

#include <QObject>
#include <QString>

// Display options that have no field in the settings record: kept in "sorvel.ini" beside
// the program, in the group [display]. Written through like the record: a change is on
// disk when the setter returns, or reported and not kept.
class DisplayOptions : public QObject {
    Q_OBJECT

public:
    // `iniFile`: the program folder's "sorvel.ini". Values missing from it take their
    // defaults; nothing is written until an option changes.
    explicit DisplayOptions(const QString &iniFile, QObject *parent = nullptr);

    // "标点避头尾": no line starts with a closing mark nor ends with an opening mark.
    // On unless switched off.
    bool lineBreakRules() const { return m_lineBreakRules; }
    void setLineBreakRules(bool on);

signals:
    void lineBreakRulesChanged(bool on);
    // The file could not be written (read-only folder): the old value stays.
    void writeFailed(const QString &file);

private:
    QString m_file;
    bool m_lineBreakRules = true;
};
