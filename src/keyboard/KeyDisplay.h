#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

#include <array>

class QAction;

// The keystroke display's state: whether it is on, and which keys are held. The held
// keys sit in a table of 201 slots in the order they were pressed; a key that is held
// already (auto-repeat) adds nothing, and a released key's slot takes the last held key.
// A held key shows its pressed picture and a red frame; every other key its normal
// picture. The window (`DbKey`) paints what this says and hands mouse gestures back.
class KeyDisplay : public QObject {
    Q_OBJECT

public:
    static constexpr int slotCount = 201;

    // `text` and `tip` of the toggle command, in the script of the run.
    KeyDisplay(const QString &text, const QString &tip, QObject *parent = nullptr);

    // Ctrl+Alt+K: the display on or off.
    QAction *toggle;

    bool keyDisplayOn() const { return m_on; }
    // On and not hidden by a double-click.
    bool windowShown() const { return m_on && !m_hidden; }
    int keyCount() const { return m_keyCount; }
    int pressedKey(int slot) const { return m_pressedKeys.at(slot); }
    // The key shows its pressed picture.
    bool pressed(int code) const;
    // Where the red frames stand (twips): one per held key that has a picture.
    QList<QRectF> marks() const;

    // Run first on every key-down / key-up of the main window while the display is on.
    void KeyPressedShow(int code);
    void KeyReleasedShow(int code);
    void ToggleKeyDisplay();
    // A small window that took keys closed: releases it saw never reach the main window.
    void ResetKeyHighlights();
    // Double-click on the window: it hides, the marks go, the keys are still followed.
    void hideWindow();

signals:
    // The pictures and frames of these keys changed.
    void keysChanged(const QList<int> &codes);
    void windowShownChanged(bool shown);

private:
    void setOn(bool on);
    int slotOf(int code) const;

    bool m_on = false;
    bool m_hidden = false;
    int m_keyCount = 0;
    std::array<int, slotCount> m_pressedKeys {};
};
