/*
 * Joins the help actions to what they do on the main window. The buttons trigger the QAction
 * objects of HelpCommands, whose triggered signals lead to openHelp() and openSupportSite(). One
 * event filter serves two objects: on the main window it places the web panel again after a change
 * of size or state, on the address label it turns a left click into the Cmdwww action. The update
 * check receives hooks from here that tell it when it may ask and that show its question.
 */
#include "help/HelpFeatures.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "audio/ContinuousReading.h"
#include "display/WindowModes.h"
#include "help/HelpCommands.h"
#include "help/HelpWindow.h"
#include "help/SupportSite.h"
#include "help/UpdateCheck.h"
#include "help/WebAddress.h"
#include "platform/MessageBoxes.h"
#include "platform/WidgetGeometry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

HelpFeatures::HelpFeatures(QWidget &window, AppCore &core, QWidget &p1, QWidget &helpButtonParent)
    : QObject(&window)
    , m_window(window)
    , m_core(core)
    , m_p1(p1)
{
    HelpCommands &commands = core.helpCommands();
    m_helpButton = new QPushButton(commands.cmdhelp->text(), &helpButtonParent);
    m_helpButton->setObjectName(QStringLiteral("cmdhelp"));
    m_helpButton->setToolTip(commands.cmdhelp->toolTip());
    m_helpButton->setFocusPolicy(Qt::NoFocus);
    placeTwips(m_helpButton, 3990, 1140, 480, 360);
    connect(m_helpButton, &QPushButton::clicked, commands.cmdhelp, &QAction::trigger);
    connect(commands.cmdhelp, &QAction::triggered, this, &HelpFeatures::openHelp);
    connect(commands.Cmdwww, &QAction::triggered, this, &HelpFeatures::openSupportSite);
    buildWebPanel();
    // Installed after buildWebPanel(), because the filter calls placeWebPanel(), which needs
    // m_www.
    m_window.installEventFilter(this);

    // The hooks hold this object's pointer, so they may be called only while it lives. The open
    // hook stays empty here.
    UpdateCheck::Hooks hooks;
    hooks.mayAskNow = [this] { return mayAskAboutUpdate(); };
    hooks.ask
        = [this](const QString &title, const QString &text) { return messageboxes::question(&m_window, title, text); };
    core.updateCheck().setHooks(std::move(hooks));
}

void HelpFeatures::openHelp()
{
    // m_help is a QPointer and the window deletes itself on closing, so it is null again after a
    // close and the next call builds a new window, which starts at the about page.
    if (!m_help) {
        const AppServices &services = m_core.services();
        m_help = new HelpWindow(
            services.folders().programFolder(), { services.versionName(), services.silentEdition() }, &m_window);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        // Owned by the main window, yet a window of its own, kept out of the task bar.
        m_help->setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
        connect(m_help, &HelpWindow::closed, this, &HelpFeatures::helpClosed);
        connect(m_help, &HelpWindow::supportAddressClicked, this, &HelpFeatures::openSupportSite);
    }
    // setWindowFlags() leaves a widget hidden, so show() has to follow it. For a window that is
    // already open, raise() and activateWindow() do the work.
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

HelpWindow *HelpFeatures::helpWindow() const
{
    return m_help.data();
}

bool HelpFeatures::mayAskAboutUpdate() const
{
    if (QApplication::activeModalWidget())
        return false;
    const bool fullScreen = m_core.windowModes().windowMode() == 5;
    const VerseReader &reader = m_core.passage().reader();
    // One of the three conditions is enough: a reader that is not playing still counts as reading
    // while continuous reading is on.
    const bool readingAloud
        = reader.playState() == MediaPlayer::Playing || reader.t2Running() || !m_core.reading().readingOff();
    // Reading alone does not hold the question back, nor does mode 5 alone; only both together do.
    return !(fullScreen && readingAloud);
}

void HelpFeatures::buildWebPanel()
{
    m_www = new QWidget(&m_window);
    m_www->setObjectName(QStringLiteral("Pwww"));
    QAction *command = m_core.helpCommands().Cmdwww;
    auto *button = new QPushButton(command->text(), m_www);
    button->setObjectName(QStringLiteral("Cmdwww"));
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(HelpPages::aboutColour().name()));
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, 0, 0, 1200, 360);
    connect(button, &QPushButton::clicked, command, &QAction::trigger);
    auto *label
        = new QLabel(m_core.services().script().ui(QStringLiteral("技术支持：")) + supportsite::address(), m_www);
    label->setObjectName(QStringLiteral("Lwww"));
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    placeTwips(label, 0, 420, 3600, 300);
    m_www->resize(sizeTwips(3600, 780));
    placeWebPanel();
}

void HelpFeatures::placeWebPanel()
{
    // Beside P1 in the maximised window; out of sight otherwise.
    if (m_window.isMaximized()) {
        // Placed 80 twips to the right of P1, with the tops level.
        m_www->move(m_p1.x() + m_p1.width() + twips::toPixelsRounded(80), m_p1.y());
        m_www->show();
        m_www->raise();
    } else {
        // The panel is moved out, not hidden: in a window of 1000 by 700 pixels it goes to 1010,
        // 710, where the window's edge clips it.
        m_www->move(m_window.width() + 10, m_window.height() + 10);
    }
}

void HelpFeatures::openSupportSite()
{
    webaddress::open(supportsite::address());
}

bool HelpFeatures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        placeWebPanel();
    // The filter is installed on the main window and the label only, so an object other than the
    // window is the label.
    if (watched != &m_window && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        m_core.helpCommands().Cmdwww->trigger();
    // The base class returns false, so the window and the label still handle the event themselves.
    return QObject::eventFilter(watched, event);
}
