#include "appearance/DisplayOptions.h"

#include <QSettings>

namespace {

const QString lineBreakKey = QStringLiteral("display/lineBreakRules");

} // namespace

DisplayOptions::DisplayOptions(const QString &iniFile, QObject *parent)
    : QObject(parent)
    , m_file(iniFile)
{
    const QSettings ini(m_file, QSettings::IniFormat);
    m_lineBreakRules = ini.value(lineBreakKey, true).toBool();
}

void DisplayOptions::setLineBreakRules(bool on)
{
    if (on == m_lineBreakRules)
        return;
    QSettings ini(m_file, QSettings::IniFormat);
    ini.setValue(lineBreakKey, on);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        emit writeFailed(m_file);
        return;
    }
    m_lineBreakRules = on;
    emit lineBreakRulesChanged(on);
}
