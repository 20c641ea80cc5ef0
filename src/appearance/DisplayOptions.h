#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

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

    // The second translation: its module name (empty: none chosen yet), its font and
    // what each verse group shows (0 Chinese, 1 both, 2 the translation alone).
    QString translation() const { return m_translation; }
    bool setTranslation(const QString &name);
    QString latinFont() const { return m_latinFont; }
    bool setLatinFont(const QString &family);
    int groupLanguage(int group) const;
    bool setGroupLanguage(int group, int language);

signals:
    void lineBreakRulesChanged(bool on);
    // The file could not be written (read-only folder): the old value stays.
    void writeFailed(const QString &file);

private:
    // Writes one value; false (and writeFailed) when the file cannot take it.
    bool write(const QString &key, const QVariant &value);
    // A text option: `field` takes `value` once it is written.
    bool store(QString &field, const QString &key, const QString &value);

    QString m_file;
    bool m_lineBreakRules = true;
    QString m_translation;
    QString m_latinFont;
    int m_groupLanguage[4] {};
};
