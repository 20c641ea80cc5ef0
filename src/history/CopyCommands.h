#pragma once

#include "history/PassageCopy.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class Script;

// The four copy commands of the "复制" menu (Mcopyabc): copyjw (Ctrl+C), copyjwj,
// copyjwjh and copyzj (Alt+C). Each puts its text of the shown passage on the clipboard.
// The actions can be used while a passage is shown and the pen canvas is hidden; the keys
// copy through copyFromKey(), which also copies while nothing is shown (an empty text).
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
    // The shown passage changed (it may be empty now).
    void passageChanged() { follow(); }
    // Ctrl+C / Alt+C: `command`'s text, empty when nothing is shown; nothing while the
    // canvas is shown.
    void copyFromKey(QAction *command);

    QAction *copyjw;
    QAction *copyjwj;
    QAction *copyjwjh;
    QAction *copyzj;

private:
    void copy(CopyFormat format);
    void follow();

    const Passage &m_passage;
    ShowBoxes m_showBoxes;
    bool m_canvasShown = false;
};
