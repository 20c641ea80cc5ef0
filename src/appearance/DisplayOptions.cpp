/*
 * Loads the options once from an INI file, then answers reads from members and writes changes
 * through to disk. A setter checks the new value against its member, hands it to write(), and
 * changes the member only when that succeeds. A failed write therefore leaves memory as it was.
 * Edits made to the file by others after construction are not seen.
 */
#include "appearance/DisplayOptions.h"

#include <QSettings>

namespace {

const QString lineBreakKey = QStringLiteral("display/lineBreakRules");
const QString translationKey = QStringLiteral("translation/module");
const QString latinFontKey = QStringLiteral("translation/font");
const QString defaultLatinFont = QStringLiteral("DejaVu Sans");
constexpr int groups = 4;
constexpr int languages = 3;

QString groupKey(int group)
{
    return QStringLiteral("translation/group%1").arg(group);
}

} // namespace

DisplayOptions::DisplayOptions(const QString &iniFile, QObject *parent)
    : QObject(parent)
    , m_file(iniFile)
{
    const QSettings ini(m_file, QSettings::IniFormat);
    m_lineBreakRules = ini.value(lineBreakKey, true).toBool();
    m_translation = ini.value(translationKey).toString();
    m_latinFont = ini.value(latinFontKey, defaultLatinFont).toString();
    for (int g = 0; g < groups; ++g) {
        const int language = ini.value(groupKey(g), 0).toInt();
        // Text that is not a number reads as 0, and a number outside 0..2 falls back to 0 too: a
        // stored 3 gives language 0.
        m_groupLanguage[g] = language >= 0 && language < languages ? language : 0;
    }
}

bool DisplayOptions::write(const QString &key, const QVariant &value)
{
    QSettings ini(m_file, QSettings::IniFormat);
    ini.setValue(key, value);
    // setValue may only hold the value in memory; sync forces it to the file, so that status() can
    // report a failure before the caller changes its member.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        emit writeFailed(m_file);
        return false;
    }
    return true;
}

bool DisplayOptions::store(QString &field, const QString &key, const QString &value)
{
    if (value == field)
        return true;
    if (!write(key, value))
        return false;
    field = value;
    return true;
}

bool DisplayOptions::setTranslation(const QString &name)
{
    return store(m_translation, translationKey, name);
}

bool DisplayOptions::setLatinFont(const QString &family)
{
    return store(m_latinFont, latinFontKey, family);
}

int DisplayOptions::groupLanguage(int group) const
{
    return group >= 0 && group < groups ? m_groupLanguage[group] : 0;
}

bool DisplayOptions::setGroupLanguage(int group, int language)
{
    if (group < 0 || group >= groups || language < 0 || language >= languages)
        return false;
    if (language == m_groupLanguage[group])
        return true;
    if (!write(groupKey(group), language))
        return false;
    m_groupLanguage[group] = language;
    return true;
}

void DisplayOptions::setLineBreakRules(bool on)
{
    // An unchanged value is not written, and a failed write ends here without a signal.
    if (on == m_lineBreakRules || !write(lineBreakKey, on))
        return;
    m_lineBreakRules = on;
    emit lineBreakRulesChanged(on);
}
