/*
 * Builds two actions that share one step callback and differ only in the sign they pass.
 */
#include "display/ScrollCommands.h"

#include "data/Script.h"

#include <QAction>

ScrollCommands::ScrollCommands(std::function<void(int)> step, const Script &script, QObject *parent)
    : QObject(parent)
{
    scrollUp = new QAction(script.ui(QStringLiteral("向上滚动")), this);
    scrollUp->setObjectName(QStringLiteral("scrollUp"));
    scrollUp->setToolTip(script.ui(QStringLiteral("向上滚动_PageUp")));
    scrollDown = new QAction(script.ui(QStringLiteral("向下滚动")), this);
    scrollDown->setObjectName(QStringLiteral("scrollDown"));
    scrollDown->setToolTip(script.ui(QStringLiteral("向下滚动_PageDown")));
    // Each lambda keeps its own copy of step, so whatever the callback refers to must live as long
    // as these actions.
    connect(scrollUp, &QAction::triggered, this, [step] { step(1); });
    connect(scrollDown, &QAction::triggered, this, [step] { step(-1); });
}
