/*
 * Creates the two help actions as children of this object and names them; only the caption of
 * cmdhelp passes through script.ui().
 */
#include "help/HelpCommands.h"

#include "data/Script.h"

#include <QAction>

HelpCommands::HelpCommands(const Script &script, QObject *parent)
    : QObject(parent)
    , cmdhelp(new QAction(script.ui(QStringLiteral("帮助")), this))
    , Cmdwww(new QAction(QStringLiteral("Tamrik"), this))
{
    cmdhelp->setObjectName(QStringLiteral("cmdhelp"));
    cmdhelp->setToolTip(QStringLiteral("F1"));
    Cmdwww->setObjectName(QStringLiteral("Cmdwww"));
}
