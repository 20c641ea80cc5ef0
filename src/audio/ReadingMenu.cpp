/*
 * Builds the pop-up menu from the actions ContinuousReading owns, so a later change to them shows
 * here unaided.
 */
#include "audio/ReadingMenu.h"

#include "audio/ContinuousReading.h"
#include "data/Script.h"

ReadingMenu::ReadingMenu(ContinuousReading &reading, const Script &script, QWidget *parent)
    : QMenu(script.ui(QStringLiteral("朗读经文")), parent)
{
    setObjectName(QStringLiteral("ReadJW"));
    for (QAction *item : reading.ReadJ)
        addAction(item);
}
