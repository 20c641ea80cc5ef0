/*
 * Turns a key map into the rows of a printable table. The descriptions are read first into a hash
 * keyed by step name; rows() then walks the map's steps, looks each one up, merges those that
 * share a text and has strokeName() spell out the keys. Nothing is kept between calls.
 */
#include "KeyTable.h"

#include "keyboard/KeyMap.h"
#include "keyboard/VirtualKey.h"

#include <QFile>

#include <QTextStream>
#include <algorithm>

namespace keytable {

// A file that cannot be opened gives an empty hash, which makes rows() report every step as
// undescribed. Lines with fewer than three fields are skipped, further fields are ignored, and a
// repeated step name replaces the earlier entry.
QHash<QString, Description> readDescriptions(const QString &file)
{
    QHash<QString, Description> descriptions;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return descriptions;
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::Utf8);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // The comment mark counts only in the first column; an indented # is read as data.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3)
            descriptions.insert(fields[0], { fields[1], fields[2] });
    }
    return descriptions;
}

namespace {

// The ranges rely on consecutive codes, so vk::F1 + 4 becomes "F5". A code without a name shows as
// its number, such as "#200", rather than vanishing from the table.
QString keyName(int code)
{
    if (code >= vk::A && code <= vk::A + 25)
        return QString(QChar('A' + (code - vk::A)));
    if (code >= vk::Digit0 && code <= vk::Digit0 + 9)
        return QString::number(code - vk::Digit0);
    if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9)
        return QStringLiteral("小键盘%1").arg(code - vk::Numpad0);
    if (code >= vk::F1 && code <= vk::F12)
        return QStringLiteral("F%1").arg(code - vk::F1 + 1);
    switch (code) {
    case vk::Enter:
        return QStringLiteral("Enter");
    case vk::Escape:
        return QStringLiteral("Esc");
    case vk::PageUp:
        return QStringLiteral("PageUp");
    case vk::PageDown:
        return QStringLiteral("PageDown");
    case vk::End:
        return QStringLiteral("End");
    case vk::Home:
        return QStringLiteral("Home");
    case vk::Left:
        return QStringLiteral("←");
    case vk::Up:
        return QStringLiteral("↑");
    case vk::Right:
        return QStringLiteral("→");
    case vk::Down:
        return QStringLiteral("↓");
    case vk::Insert:
        return QStringLiteral("Insert");
    case vk::Delete:
        return QStringLiteral("Delete");
    default:
        return QStringLiteral("#%1").arg(code);
    }
}

} // namespace

QString strokeName(const QList<int> &keys, int modifiers)
{
    QString prefix;
    // Tested before the bits because anyModifiers means that modifiers do not matter, so its value
    // must not be read as a set of flags.
    if (modifiers != KeyMap::anyModifiers) {
        if (modifiers & vk::Ctrl)
            prefix += QStringLiteral("Ctrl+");
        if (modifiers & vk::Alt)
            prefix += QStringLiteral("Alt+");
        if (modifiers & vk::Shift)
            prefix += QStringLiteral("Shift+");
    }
    QStringList names;
    // Every key repeats the prefix: A and B with Ctrl give "Ctrl+A/Ctrl+B".
    for (int key : keys)
        names << prefix + keyName(key);
    return names.join(QLatin1Char('/'));
}

QList<QStringList> rows(
    const KeyMap &map, const QHash<QString, Description> &descriptions, const QString &group, QStringList *undescribed)
{
    // Steps with one description (the six pen colours, the four groups) make one row.
    // A keypad digit next to its main-key digit is left out of the listing.
    QStringList order;
    QHash<QString, QList<int>> keysOf;
    QHash<QString, int> modifiersOf;
    for (const KeyMap::Step &step : map.steps()) {
        const auto found = descriptions.find(step.name);
        if (found == descriptions.end()) {
            // The caller may pass null to ignore these steps. The check for duplicates lets one
            // list serve several calls.
            if (undescribed && !undescribed->contains(step.name))
                *undescribed << step.name;
            continue;
        }
        if (found->group != group)
            continue;
        const QString &text = found->text;
        if (!order.contains(text))
            order << text;
        for (int key : step.keys) {
            // With both the main 3 and the keypad 3 bound, the offset 3 finds Digit0 + 3 in the
            // same step and only "3" is listed. A keypad digit bound alone stays.
            const bool keypadTwin = key >= vk::Numpad0 && key <= vk::Numpad0 + 9
                && step.keys.end() != std::find(step.keys.begin(), step.keys.end(), vk::Digit0 + (key - vk::Numpad0));
            if (!keypadTwin && !keysOf[text].contains(key))
                keysOf[text] << key;
        }
        // One row has one set of modifiers, and the last step with this text supplies it, so steps
        // sharing a description need the same modifiers.
        modifiersOf[text] = step.modifiers;
    }
    QList<QStringList> table;
    table << QStringList { QStringLiteral("按键"), QStringLiteral("作用") };
    for (const QString &text : order)
        table << QStringList { strokeName(keysOf[text], modifiersOf[text]), text };
    return table;
}

} // namespace keytable
