#pragma once

#include "history/PassageCopy.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class Script;

// The four copy commands of the "复制" menu (Mcopyabc): copyjw (Ctrl+C), copyjwj,
// copyjwjh and copyzj (Alt+C). Each puts its text of the shown passage on the clipboard,
// an empty text when nothing is shown. They can be used while the pen canvas is hidden;
// the menu items are further greyed out while no passage is shown (the menu's rule).
class CopyCommands : public QObject {
    Q_OBJECT

public:
    // `showBoxes`: which verse groups' show boxes are checked now.
    using ShowBoxes = std::function<std::array<bool, verseGroupCount>()>;

    CopyCommands(const Passage &passage, ShowBoxes showBoxes, const Script &script, QObject *parent = nullptr);

    // The command with the menu item's name, or null.
    QAction *command(const QString &name) const;
    // The pen canvas covers the display: no command can be used.
    void setCanvasShown(bool shown);

    QAction *copyjw;
    QAction *copyjwj;
    QAction *copyjwjh;
    QAction *copyzj;

private:
    void copy(CopyFormat format);

    const Passage &m_passage;
    ShowBoxes m_showBoxes;
};
