/*
 * Translates Qt keys into the program's own key codes through a chain of lookups. fromQt() settles
 * digits, letters and navigation keys, otherKey() handles modifiers, system and function keys, and
 * punctuation() is the last resort, giving None for anything unknown. Modifier bits are translated
 * separately. Nothing is remembered between calls, so a press and its release are mapped
 * independently.
 */
#include "keyboard/VirtualKey.h"

#include <utility>

namespace vk {

namespace {

// X keysyms of the right-hand modifiers.
constexpr quint32 keysymShiftR = 0xffe2;
constexpr quint32 keysymControlR = 0xffe4;
constexpr quint32 keysymAltR = 0xffea;
constexpr quint32 keysymAltGr = 0xfe03;

// Assumes a US layout: "!" becomes Digit0 + 1, which is 49, the same code as "1". Hence a release
// still matches its press when Shift was let go in between.
int punctuation(int key)
{
    // Shifted or not, the key is the same key.
    static const std::pair<int, int> table[] = { { Qt::Key_Semicolon, Semicolon }, { Qt::Key_Colon, Semicolon },
        { Qt::Key_Equal, Equals }, { Qt::Key_Plus, Equals }, { Qt::Key_Comma, Comma }, { Qt::Key_Less, Comma },
        { Qt::Key_Minus, Minus }, { Qt::Key_Underscore, Minus }, { Qt::Key_Period, Period },
        { Qt::Key_Greater, Period }, { Qt::Key_Slash, Slash }, { Qt::Key_Question, Slash },
        { Qt::Key_QuoteLeft, Backquote }, { Qt::Key_AsciiTilde, Backquote }, { Qt::Key_BracketLeft, LeftBracket },
        { Qt::Key_BraceLeft, LeftBracket }, { Qt::Key_Backslash, Backslash }, { Qt::Key_Bar, Backslash },
        { Qt::Key_BracketRight, RightBracket }, { Qt::Key_BraceRight, RightBracket }, { Qt::Key_Apostrophe, Quote },
        { Qt::Key_QuoteDbl, Quote }, { Qt::Key_Exclam, Digit0 + 1 }, { Qt::Key_At, Digit0 + 2 },
        { Qt::Key_NumberSign, Digit0 + 3 }, { Qt::Key_Dollar, Digit0 + 4 }, { Qt::Key_Percent, Digit0 + 5 },
        { Qt::Key_AsciiCircum, Digit0 + 6 }, { Qt::Key_Ampersand, Digit0 + 7 }, { Qt::Key_Asterisk, Digit0 + 8 },
        { Qt::Key_ParenLeft, Digit0 + 9 }, { Qt::Key_ParenRight, Digit0 } };
    for (const auto &[qt, code] : table) {
        if (qt == key)
            return code;
    }
    return None;
}

int otherKey(int key, quint32 nativeKey)
{
    switch (key) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both are the same physical key, and Shift is carried by the
    // modifier bits.
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Shift:
        // Without a native code the value is 0, which matches no right-hand keysym, so the
        // left-hand code is returned. The same holds for Ctrl and plain Alt.
        return nativeKey == keysymShiftR ? RightShift : ShiftKey;
    case Qt::Key_Control:
        return nativeKey == keysymControlR ? RightCtrl : CtrlKey;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        // AltGr exists only on the right and needs no native code; a plain Alt counts as right
        // only with one of the two keysyms.
        return nativeKey == keysymAltR || nativeKey == keysymAltGr || key == Qt::Key_AltGr ? RightAlt : AltKey;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return LeftWin;
    case Qt::Key_Super_R:
        return RightWin;
    case Qt::Key_Menu:
        return Menu;
    case Qt::Key_Pause:
        return Pause;
    case Qt::Key_CapsLock:
        return CapsLock;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_Print:
        return PrintScreen;
    case Qt::Key_ScrollLock:
        return ScrollLock;
    case Qt::Key_NumLock:
        return NumLock;
    case Qt::Key_VolumeDown:
        return VolumeDown;
    case Qt::Key_VolumeUp:
        return VolumeUp;
    default:
        // Qt numbers its function keys consecutively, so F5 becomes 112 + 4 = 116. F13 and above
        // fall through to punctuation(), which returns None.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return F1 + (key - Qt::Key_F1);
        return punctuation(key);
    }
}

} // namespace

int fromQt(int key, Qt::KeyboardModifiers modifiers, quint32 nativeKey)
{
    // The keypad flag matters only for digits: 5 becomes 101 on the keypad and 53 on the main row.
    // Navigation keys get the same code from either place.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? Numpad0 + (key - Qt::Key_0) : Digit0 + (key - Qt::Key_0);
    // Qt gives the same key value for "k" and "K", so both become 75 and Shift shows only in the
    // modifier bits.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return A + (key - Qt::Key_A);
    switch (key) {
    // The main and keypad Enter keys share one code and cannot be told apart afterwards.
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
    default:
        return otherKey(key, nativeKey);
    }
}

int modifiersFromQt(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Alt gives 2 | 4 = 6. Other Qt modifiers, such as Meta, are dropped, so they do not
    // disturb an exact comparison of the bits.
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
