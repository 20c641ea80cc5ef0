#include "canvas/CanvasCommands.h"

#include "canvas/PenCanvas.h"
#include "data/Script.h"
#include "platform/MessageBoxes.h"

#include <QWidget>

#include <array>
#include <utility>

CanvasCommands::CanvasCommands(PenCanvas &canvas, const Script &script, QWidget *dialogParent)
    : QObject(dialogParent)
    , m_canvas(canvas)
    , m_script(script)
    , m_dialogParent(dialogParent)
{
}

bool CanvasCommands::ToggleCanvasColor()
{
    if (!messageboxes::question(m_dialogParent, m_script.ui(QStringLiteral("更改画布颜色")),
            m_script.ui(QStringLiteral("更改画布颜色会清除画布上的内容，是否继续"))))
        return false;
    m_canvas.ToggleCanvasColor();
    return true;
}

bool CanvasCommands::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool none = held == Qt::NoModifier;
    const bool ctrl = held == Qt::ControlModifier;

    if (ctrl && key == Qt::Key_P) {
        m_canvas.ToggleCanvas();
        return true;
    }
    if (!m_canvas.shown())
        return false;
    if (ctrl && key == Qt::Key_B) {
        ToggleCanvasColor(); // ran, whatever the answer
        return true;
    }
    if (ctrl && key == Qt::Key_E) {
        m_canvas.ClearCanvas();
        return true;
    }
    if (!none)
        return false;
    static constexpr std::array<std::pair<int, PenColour>, 6> colourKeys { {
        { Qt::Key_L, PenColour::Blue },
        { Qt::Key_G, PenColour::Green },
        { Qt::Key_R, PenColour::Red },
        { Qt::Key_B, PenColour::Black },
        { Qt::Key_Y, PenColour::Yellow },
        { Qt::Key_W, PenColour::White },
    } };
    for (const auto &[colourKey, colour] : colourKeys) {
        if (key == colourKey) {
            m_canvas.SelectPenColor(colour);
            return true;
        }
    }
    if ((key == Qt::Key_E && !m_canvas.erasing()) || (key == Qt::Key_P && m_canvas.erasing())) {
        m_canvas.ToggleEraser();
        return true;
    }
    return false;
}

bool CanvasCommands::keyPress(const QString &text, bool continuousReading)
{
    if (!m_canvas.shown() && !continuousReading)
        return false;
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('6'))
        m_canvas.SelectPenWidth(text[0].unicode() - '1');
    // While drawing or reading, a character never opens the letter input.
    return true;
}
