/*
 * Creates the actions for the window modes and the extended desktop and passes their triggers to
 * WindowModes and SecondScreen. State flows back by signal: modeApplied refreshes the captions and
 * enabled states, and switched sets the check marks. Both objects and the script are held by
 * reference and must outlive this one.
 */
#include "display/WindowModeCommands.h"

#include "data/Script.h"
#include "display/SecondScreen.h"
#include "display/WindowModes.h"

#include <QAction>

WindowModeCommands::WindowModeCommands(
    WindowModes &modes, SecondScreen &secondScreen, const Script &script, QObject *parent)
    : QObject(parent)
    , m_modes(modes)
    , m_secondScreen(secondScreen)
    , m_script(script)
{
    const char *captions[] = { "全屏_F5", "隐藏_F6", "透明_F7", "正常_F8" };
    // Mode numbers run from 5 to 8, so mode - 5 indexes both the captions and wdf: mode 7 uses
    // entry 2.
    for (int mode = 5; mode <= 8; ++mode) {
        QAction *action = new QAction(script.ui(QString::fromUtf8(captions[mode - 5])), this);
        action->setObjectName(QStringLiteral("wdf%1").arg(mode));
        connect(action, &QAction::triggered, this, [this, mode] { m_modes.requestMode(mode); });
        wdf[mode - 5] = action;
    }
    cmdfull = new QAction(script.ui(QStringLiteral("界面")), this);
    cmdfull->setObjectName(QStringLiteral("cmdfull"));
    cmdfull->setToolTip(script.ui(QStringLiteral("窗口样式_F5-F8")));
    connect(cmdfull, &QAction::triggered, this, [this] {
        // The enabled states are refreshed before the signal, so the menu opens with the current
        // mode greyed out.
        prepareModeMenu();
        emit modeMenuRequested();
    });
    f5esc = new QAction(this);
    f5esc->setObjectName(QStringLiteral("f5esc"));
    connect(f5esc, &QAction::triggered, this, [this] { m_modes.toggleFullScreen(); });

    auto toggle = [this] { m_secondScreen.ToggleSecondScreen(); };
    wdf9 = new QAction(script.ui(QStringLiteral("扩展桌面_F9")), this);
    wdf9->setObjectName(QStringLiteral("wdf9"));
    Mf9 = new QAction(script.ui(QStringLiteral("扩展桌面_F9")), this);
    Mf9->setObjectName(QStringLiteral("Mf9"));
    for (QAction *action : { wdf9, Mf9 }) {
        // The check mark shows the mode; a trigger asks for the change and the mark
        // follows the mode, whatever ended it.
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, toggle);
    }
    mExitF9 = new QAction(script.ui(QStringLiteral("退出桌面扩展显示")), this);
    mExitF9->setObjectName(QStringLiteral("mExitF9"));
    connect(mExitF9, &QAction::triggered, this, [this] {
        // Without this check the toggle would turn the extended desktop on when it is already off.
        if (m_secondScreen.isOn())
            m_secondScreen.ToggleSecondScreen();
    });
    // setChecked does not emit triggered, so updating the marks cannot toggle the mode again.
    connect(&secondScreen, &SecondScreen::switched, this, [this](bool on) {
        wdf9->setChecked(on);
        Mf9->setChecked(on);
    });

    connect(&modes, &WindowModes::modeApplied, this, [this] { updateCaptions(); });
    // Run once by hand because f5esc was created without text and would stay blank until the first
    // modeApplied.
    updateCaptions();
}

void WindowModeCommands::prepareModeMenu()
{
    for (int mode = 5; mode <= 8; ++mode)
        modeAction(mode)->setEnabled(mode != m_modes.windowMode());
}

void WindowModeCommands::updateCaptions()
{
    prepareModeMenu();
    // The caption names what the key will do next: the normal window in mode 5, full screen in the
    // others.
    f5esc->setText(
        m_script.ui(m_modes.windowMode() == 5 ? QStringLiteral("正常窗口_F8") : QStringLiteral("全屏显示_F5")));
}
