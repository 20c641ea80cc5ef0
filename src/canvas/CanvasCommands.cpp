/*
 * Builds the drawing commands as actions and keeps them in step with the canvas in both
 * directions. A triggered action calls into the canvas; the canvas emits stateChanged, and
 * follow() then rewrites captions, enabled flags and ticks from the canvas's own state. The
 * actions decide nothing themselves, so a change that reaches the canvas by another route shows up
 * too. The canvas colour takes a detour through a question signal before the canvas is touched.
 */
#include "canvas/CanvasCommands.h"

#include "canvas/PenCanvas.h"
#include "data/Script.h"

#include <QAction>
#include <QActionGroup>

CanvasCommands::CanvasCommands(PenCanvas &canvas, const Script &script, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_script(script)
{
    auto make = [this](const QString &name) {
        auto *action = new QAction(this);
        action->setObjectName(name);
        return action;
    };
    Pen = make(QStringLiteral("Pen"));
    Pbk = make(QStringLiteral("Pbk"));
    Peraser = make(QStringLiteral("Peraser"));
    Pclear = make(QStringLiteral("Pclear"));
    Pclear->setText(script.ui(QStringLiteral("清除画布_Ctrl+E")));
    connect(Pen, &QAction::triggered, &canvas, &PenCanvas::ToggleCanvas);
    connect(Pbk, &QAction::triggered, this, [this] {
        emit canvasColourAsked(m_script.ui(QStringLiteral("更改画布颜色")),
            m_script.ui(QStringLiteral("更改画布颜色会清除画布上的内容，是否继续")));
    });
    connect(Peraser, &QAction::triggered, &canvas, &PenCanvas::ToggleEraser);
    connect(Pclear, &QAction::triggered, &canvas, &PenCanvas::ClearCanvas);

    // An action group is exclusive by default, so ticking one colour unticks the one before it.
    auto *colours = new QActionGroup(this);
    for (const penpalette::ColourEntry &entry : penpalette::colours) {
        QAction *action = make(QString(entry.item));
        action->setText(script.ui(QString::fromUtf8(entry.caption)));
        action->setCheckable(true);
        colours->addAction(action);
        connect(
            action, &QAction::triggered, &canvas, [&canvas, colour = entry.colour] { canvas.SelectPenColor(colour); });
        // Stored under the enum value because colourAction() looks it up that way, whatever order
        // the palette lists.
        penColour[static_cast<int>(entry.colour)] = action;
    }
    auto *widths = new QActionGroup(this);
    for (int i = 0; i < int(penpalette::widths.size()); ++i) {
        QAction *action = make(QStringLiteral("P%1").arg(i + 1));
        action->setText(QString::number(penpalette::widths[i]));
        action->setCheckable(true);
        widths->addAction(action);
        connect(action, &QAction::triggered, &canvas, [&canvas, i] { canvas.SelectPenWidth(i); });
        penWidth[i] = action;
    }
    // follow() indexes both arrays, so its first call has to wait until they are filled.
    connect(&canvas, &PenCanvas::stateChanged, this, &CanvasCommands::follow);
    follow();
}

void CanvasCommands::changeCanvasColour()
{
    m_canvas.ToggleCanvasColor();
}

void CanvasCommands::follow()
{
    const bool shown = m_canvas.shown();
    // The captions name what the command does next.
    Pen->setText(m_script.ui(shown ? QStringLiteral("关闭画布_Ctrl+P") : QStringLiteral("打开画布_Ctrl+P")));
    Pbk->setText(
        m_script.ui(m_canvas.canvasWhite() ? QStringLiteral("黑色画布_Ctrl+B") : QStringLiteral("白色画布_Ctrl+B")));
    Peraser->setText(m_script.ui(m_canvas.erasing() ? QStringLiteral("画笔_P") : QStringLiteral("橡皮擦_E")));
    for (QAction *action : { Pbk, Peraser, Pclear })
        action->setEnabled(shown);
    // setChecked() emits toggled but not triggered, so ticking the current colour does not call
    // back into the canvas.
    colourAction(m_canvas.penColour())->setChecked(true);
    penWidth[m_canvas.penWidthIndex()]->setChecked(true);
}
