#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class KeyMap;

// The manual's key tables come from the main window's own key map: every step the
// manual describes is listed with the keys it is bound to, so the pages name exactly
// the keys the program answers to.
namespace keytable {

struct Description {
    QString group; // the table it belongs to; "-" for steps the manual leaves out
    QString text;
};

// keys.tsv: step name, group, description (tab separated; # starts a comment).
QHash<QString, Description> readDescriptions(const QString &file);
// "Ctrl+F", "F5/F6", "PageUp", "小键盘1"...
QString strokeName(const QList<int> &keys, int modifiers);
// Rows "按键 | 作用" of one group, in the key map's order; steps of the map without a
// description are named in `undescribed`.
QList<QStringList> rows(
    const KeyMap &map, const QHash<QString, Description> &descriptions, const QString &group, QStringList *undescribed);

} // namespace keytable
