/*
 * Builds the four copy actions from one table and routes each trigger to copy() with that row's
 * format. The text is composed from the passage and the show boxes at the moment of the trigger;
 * only a reference to the passage is held, so the passage must outlive this object.
 */
#include "history/CopyCommands.h"

#include "data/Script.h"
#include "platform/Clipboard.h"

#include <QAction>

CopyCommands::CopyCommands(const Passage &passage, ShowBoxes showBoxes, const Script &script, QObject *parent)
    : QObject(parent)
    , m_passage(passage)
    , m_showBoxes(std::move(showBoxes))
{
    const struct {
        // Refers to the member pointer itself, so the loop fills the public fields.
        QAction *&action;
        const char *name;
        const char *caption;
        CopyFormat format;
    } commands[] = {
        { copyjw, "copyjw", "复制经文_Ctrl+C", CopyFormat::Text },
        { copyjwj, "copyjwj", "复制经文(分节)", CopyFormat::NumberedText },
        { copyjwjh, "copyjwjh", "复制经文(分节分行)", CopyFormat::NumberedLines },
        { copyzj, "copyzj", "复制章节_Alt+C", CopyFormat::Reference },
    };
    for (const auto &c : commands) {
        c.action = new QAction(script.ui(QString::fromUtf8(c.caption)), this);
        c.action->setObjectName(QLatin1String(c.name));
        // The format is captured by value because the table is gone once the constructor returns.
        connect(c.action, &QAction::triggered, this, [this, format = c.format] { copy(format); });
    }
}

QAction *CopyCommands::command(const QString &name) const
{
    for (QAction *action : { copyjw, copyjwj, copyjwjh, copyzj })
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void CopyCommands::setCanvasShown(bool shown)
{
    for (QAction *action : { copyjw, copyjwj, copyjwjh, copyzj })
        action->setEnabled(!shown);
}

void CopyCommands::copy(CopyFormat format)
{
    clipboard::putText(passageCopyText(m_passage, m_showBoxes(), format));
}
