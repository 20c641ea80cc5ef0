#include "keyboard/VirtualKey.h"

namespace vk {

int fromQt(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? Numpad0 + (key - Qt::Key_0) : Digit0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return A + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_F1:
        return F1;
    case Qt::Key_F3:
        return F3;
    case Qt::Key_F4:
        return F4;
    case Qt::Key_F5:
        return F5;
    case Qt::Key_F6:
        return F6;
    case Qt::Key_F7:
        return F7;
    case Qt::Key_F8:
        return F8;
    case Qt::Key_F9:
        return F9;
    case Qt::Key_F12:
        return F12;
    default:
        return None;
    }
}

int modifiersFromQt(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        bits |= Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        bits |= Ctrl;
    if (modifiers.testFlag(Qt::AltModifier))
        bits |= Alt;
    return bits;
}

} // namespace vk
