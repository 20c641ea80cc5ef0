#pragma once

#include <QObject>

#include <array>

class QAction;
class Script;
class SecondScreen;
class WindowModes;

// The commands of the window modes and the extended desktop, shared by the "界面" menu
// `wd`, the display's pop-up menu and the keys: cmdfull (opens `wd`), wdf5..wdf8 (one per
// mode), f5esc (full screen and normal in turn), wdf9 and Mf9 (the extended desktop, both
// carrying its check mark) and mExitF9 (the mirror's own menu).
class WindowModeCommands : public QObject {
    Q_OBJECT

public:
    WindowModeCommands(WindowModes &modes, SecondScreen &secondScreen, const Script &script, QObject *parent = nullptr);

    // cmdfull: before the menu `wd` shows, every item is enabled except the current mode's.
    void prepareModeMenu();
    // The action of mode 5..8.
    QAction *modeAction(int mode) const { return wdf[mode - 5]; }

    QAction *cmdfull = nullptr; // "界面": prepares the menu `wd` and asks for it
    std::array<QAction *, 4> wdf {}; // wdf5 "全屏_F5" .. wdf8 "正常_F8"
    QAction *f5esc = nullptr;
    QAction *wdf9 = nullptr;
    QAction *Mf9 = nullptr;
    QAction *mExitF9 = nullptr;

signals:
    // cmdfull ran: the menu `wd` shows at the pointer.
    void modeMenuRequested();

private:
    void updateCaptions();

    WindowModes &m_modes;
    SecondScreen &m_secondScreen;
    const Script &m_script;
};
