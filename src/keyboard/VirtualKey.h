#pragma once

#include <Qt>

// The key codes the key map speaks (the classic PC virtual-key numbers), mapped from Qt's
// keys in this one place.
namespace vk {

enum Code {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    ShiftKey = 16,
    CtrlKey = 17,
    AltKey = 18,
    Pause = 19,
    CapsLock = 20,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Digit0 = 48, // .. Digit9 = 57
    A = 65, // .. Z = 90
    Numpad0 = 96, // .. Numpad9 = 105
    F1 = 112,
    F3 = 114,
    F4 = 115,
    F5 = 116,
    F6 = 117,
    F7 = 118,
    F8 = 119,
    F9 = 120,
    F12 = 123,
    // The punctuation keys of a US keyboard, by the key (shifted or not).
    Semicolon = 186,
    Equals = 187,
    Comma = 188,
    Minus = 189,
    Period = 190,
    Slash = 191,
    Backquote = 192,
    LeftBracket = 219,
    Backslash = 220,
    RightBracket = 221,
    Quote = 222,
    // Keys the keystroke display shows that have no code of their own elsewhere.
    RightShift = 160,
    RightCtrl = 170,
    RightAlt = 180,
    PrintScreen = 201,
    ScrollLock = 202,
    NumLock = 203,
    VolumeDown = 301,
    VolumeUp = 302,
    LeftWin = 303,
    RightWin = 304,
    Menu = 305,
};

// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
enum Modifier { Shift = 1, Ctrl = 2, Alt = 4 };

// The code of a Qt key; keypad digits (Qt::KeypadModifier) get the keypad codes. The
// key's native code (an X keysym), when given, tells the right-hand modifiers apart.
int fromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeKey = 0);
// The modifier bits of Qt's modifiers (the keypad flag is not a modifier here).
int modifiersFromQt(Qt::KeyboardModifiers modifiers);

inline int letter(char c)
{
    return A + (c - 'A');
}
inline int digit(int d)
{
    return Digit0 + d;
}
inline int numpad(int d)
{
    return Numpad0 + d;
}

} // namespace vk
