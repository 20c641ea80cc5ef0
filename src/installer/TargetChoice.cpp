/*
 * Measures free space on each setTarget() call and signals once folder and figure belong together.
 */
#include "installer/TargetChoice.h"

TargetChoice::TargetChoice(int requiredMB, FreeSpace freeSpace, QObject *parent)
    : QObject(parent)
    , m_requiredMB(requiredMB)
    , m_freeSpace(std::move(freeSpace))
{
}

void TargetChoice::setTarget(const QString &folder)
{
    m_target = folder;
    m_freeMB = m_freeSpace(folder);
    emit changed();
}
