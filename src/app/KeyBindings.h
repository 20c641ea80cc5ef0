#pragma once

#include "keyboard/KeyMap.h"

#include <QObject>

#include <functional>
#include <memory>

class AppCore;
class PageKeySeries;
class Timer;

// The main window's key map: the ordered key-down table, the key-press table and the
// key-up handling, bound to the program's commands. What only a window can do (its
// history list, its window modes, the question before the canvas colour changes) comes
// in through Hooks; a hook left empty makes its key do nothing.
class KeyBindings : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void()> closeWindow; // Alt+F4
        std::function<int()> windowMode; // 5..8; 8 (normal) when empty
        std::function<void(int mode)> setWindowMode; // F5..F8, Esc
        std::function<void()> toggleSecondScreen; // F9
        std::function<bool()> historyListShown;
        std::function<void()> showHistoryList; // F4
        std::function<void()> hideHistoryList; // F4 released
        // Esc: closes what a window shows over the display (palette, floating panels);
        // true when something was open.
        std::function<bool()> closeOpenPanels;
        std::function<void()> toggleCanvasColor; // Ctrl+B (asks first)
        std::function<void(const QString &)> showNotice; // LPend
        std::function<void()> hideNotice;
    };

    explicit KeyBindings(AppCore &core, QObject *parent = nullptr);
    ~KeyBindings() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // True when the key was consumed (the focused widget must not get it).
    bool keyDown(const KeyStroke &stroke, QStringList *ran = nullptr);
    bool keyPress(const KeyStroke &stroke);
    void keyUp(const KeyStroke &stroke);

    bool timingEditMode() const { return m_timingEditMode; }
    PageKeySeries &pageKeys() { return *m_pageKeys; }
    const KeyMap &map() const { return m_map; }

private:
    void build();
    void timingKey(int key);
    bool escape();

    AppCore &m_core;
    Hooks m_hooks;
    KeyMap m_map;
    std::unique_ptr<PageKeySeries> m_pageKeys;
    std::unique_ptr<Timer> Tsoundtime;
    bool m_timingEditMode = false;
};
