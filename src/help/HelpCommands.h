#pragma once

#include <QObject>

class QAction;
class Script;

// The commands of the help subsystem, shared by button, key and menu: `cmdhelp` opens
// the help window (F1), `Cmdwww` opens the support web site.
class HelpCommands : public QObject {
    Q_OBJECT

public:
    explicit HelpCommands(const Script &script, QObject *parent = nullptr);

    QAction *cmdhelp = nullptr;
    QAction *Cmdwww = nullptr;
};
