#pragma once

#include "keyboard/KeyMap.h"

#include <QObject>

#include <functional>
#include <memory>

class AppCore;
class PageKeySeries;
class Timer;

// The main window's key map: the ordered key-down table, the key-press table and the
// key-up handling, bound to the program's commands. What only a window can show (its
// history list, the notice of a history step) or do (close) is asked for by a signal.
class KeyBindings : public QObject {
    Q_OBJECT

public:
    explicit KeyBindings(AppCore &core, QObject *parent = nullptr);
    ~KeyBindings() override;

    // True when the key was consumed (the focused widget must not get it).
    bool keyDown(const KeyStroke &stroke, QStringList *ran = nullptr);
    bool keyPress(const KeyStroke &stroke);
    void keyUp(const KeyStroke &stroke);
    // While a text box of the window (the search line) is typed into, only these keys are
    // the window's: the function keys, the page keys, Esc and any key with Ctrl or Alt
    // held. Characters and the editing keys stay with the box.
    static bool commandWhileTyping(const KeyStroke &stroke);

    bool timingEditMode() const { return m_timingEditMode; }
    PageKeySeries &pageKeys() { return *m_pageKeys; }
    const KeyMap &map() const { return m_map; }

signals:
    void closeRequested(); // Alt+F4
    void historyListRequested(); // F4
    void historyListReleased(); // F4 let go
    void noticeRequested(const QString &text); // a double page key stepped the history
    void noticeReleased(); // the page key let go

private:
    void build();
    void timingKey(int key);
    bool escape();

    AppCore &m_core;
    KeyMap m_map;
    std::unique_ptr<PageKeySeries> m_pageKeys;
    std::unique_ptr<Timer> Tsoundtime;
    bool m_timingEditMode = false;
};
