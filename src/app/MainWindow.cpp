#include "app/MainWindow.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "appearance/StylePanel.h"
#include "audio/AudioPanel.h"
#include "audio/TransportCommands.h"
#include "display/DisplayArea.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/WidgetGeometry.h"
#include "selection/VerseGroupPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWheelEvent>

MainWindow::MainWindow(AppCore &core, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
{
    setObjectName(QStringLiteral("bible"));
    AppServices &services = core.services();

    buildPanels();
    core.restore(fontcatalog::chineseFamilies());
    setWindowTitle(services.versionName());

    buildDisplayMenu();
    wireDisplay();
    placeDocked();
    resize(sizeTwips(startWidth, startHeight));
    setMinimumSize(sizeTwips(startWidth, 5580 - 1740 + 1740));

    connect(&core.passage(), &PassageController::groupHandlerDone, this, [this](GroupCommitHost::FocusAfter kind) {
        if (m_core.startupDone() && (isEnabled() || kind == GroupCommitHost::FocusAfter::ListBox))
            focusAfterHandler();
    });
    // Choosing a font, size or spacing hands the focus on like every panel handler.
    for (ChoiceList *list : {&core.fonts().Cbwfname, &core.fonts().Cbtfname, &core.fonts().Cbwfsize, &core.fonts().Cbhj}) {
        connect(list, &ChoiceList::chosen, this, [this] {
            if (m_core.startupDone())
                focusAfterHandler();
        });
    }
    connect(&core, &AppCore::errorReported, this,
            [this](const QString &title, const QString &text) { messageboxes::error(this, title, text); });
    connect(&core, &AppCore::warningReported, this,
            [this](const QString &title, const QString &text) { messageboxes::warning(this, title, text); });

    Tloaded.setSingleShot(true);
    Tloaded.setInterval(500);
    connect(&Tloaded, &QTimer::timeout, this, &MainWindow::loaded);
    Tloaded.start();
    HookWheel();
}

MainWindow::~MainWindow()
{
    UnhookWheel();
}

bool MainWindow::startupDone() const
{
    return m_core.startupDone();
}

VerseGroups &MainWindow::verseGroups()
{
    return m_core.groups();
}

FontChoices &MainWindow::fonts()
{
    return m_core.fonts();
}

PassageController &MainWindow::passage()
{
    return m_core.passage();
}

Toggle &MainWindow::autoPlay()
{
    return m_core.autoPlay();
}

void MainWindow::buildPanels()
{
    const Script &script = m_core.services().script();
    auto *display = new DisplayArea(m_core.passage().labels(), this);
    display->setObjectName(QStringLiteral("Picturebk"));
    m_display = display;

    m_p1 = new StylePanel(m_core.fonts(), m_core.services().settings(), script, this);
    m_p2 = new VerseGroupPanel(m_core.groups(), script, this);
    m_p3 = new AudioPanel(m_core.autoPlay(), m_core.transport(), m_core.searchScope(), script, this);

    // Keys reach the window's own handlers through this hidden box once a panel
    // handler has run.
    auto *focus = new QLineEdit(this);
    focus->setObjectName(QStringLiteral("TextFocus"));
    focus->setGeometry(-100, -100, 10, 10);
    focus->setReadOnly(true);
    TextFocus = focus;
}

void MainWindow::placeDocked()
{
    placeTwips(m_display, 0, 0, m_displayWidth, m_displayHeight);
    placeTwips(m_p1, 0, m_displayHeight + 120, 6300, 1570);
    placeTwips(m_p2, m_displayWidth, 0, 4115, m_displayHeight);
    placeTwips(m_p3, m_displayWidth, m_displayHeight, 4115, 1815);
    m_p2->setListHeightTwips(qMax(300.0, m_displayHeight - 2400));
    m_core.passage().setDisplaySize(m_displayWidth, m_displayHeight, m_displayWidth, m_displayHeight);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The display takes what the docked panels leave: 3995 twips on the right and
    // 1740 below.
    m_displayHeight = qMax(3840.0, twips::fromPixels(height()) - 1740);
    m_displayWidth = qMax(6350.0, twips::fromPixels(width()) - 3995);
    placeDocked();
}

void MainWindow::wireDisplay()
{
    auto *display = static_cast<DisplayArea *>(m_display);
    PassageController &passage = m_core.passage();
    connect(display, &DisplayArea::labelPressed, this, [&passage](const LabelHit &hit, Qt::MouseButton) {
        passage.labelPressed(hit.label.kind, hit.label.index, hit.pos.y());
    });
    connect(display, &DisplayArea::labelMoved, this, [this, &passage](const LabelHit &hit, Qt::MouseButtons) {
        if (passage.scrolling().labelDragging())
            passage.labelMoved(hit.pos.y());
        else if (isEnabled())
            ArrangePanels(hit.areaPos.x(), hit.areaPos.y());
    });
    connect(display, &DisplayArea::areaMoved, this, [this](QPointF pos, Qt::MouseButtons) {
        if (isEnabled())
            ArrangePanels(pos.x(), pos.y());
    });
    connect(display, &DisplayArea::labelReleased, this, [this, &passage](const LabelHit &, Qt::MouseButton button) {
        passage.labelReleased();
        if (button == Qt::RightButton)
            showDisplayMenu();
    });
    connect(display, &DisplayArea::areaReleased, this, [this](QPointF, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            showDisplayMenu();
    });
    connect(display, &DisplayArea::labelDoubleClicked, this, [&passage](const LabelHit &hit, Qt::MouseButton) {
        if (hit.label.kind == LabelKind::Title)
            passage.titleDoubleClicked(hit.label.index);
    });
}

void MainWindow::buildDisplayMenu()
{
    const Script &script = m_core.services().script();
    TransportCommands &transport = m_core.transport();
    m_displayMenu = new QMenu(this);
    m_displayMenu->addAction(transport.stop);
    QMenu *speed = m_displayMenu->addMenu(script.ui(QStringLiteral("播放速度")));
    for (QAction *rate : transport.speed)
        speed->addAction(rate);
    speed->setEnabled(!transport.readingDisabled());
    connect(&transport, &TransportCommands::readingDisabledChanged, speed, [speed] { speed->setEnabled(false); });
}

void MainWindow::showDisplayMenu()
{
    m_displayMenu->popup(QCursor::pos());
}

void MainWindow::ArrangePanels(double, double)
{
    // The panels are always docked in the normal window; they float into view from the
    // display's edges only in the other window modes.
}

void MainWindow::focusAfterHandler()
{
    TextFocus->setFocus();
}

void MainWindow::loaded()
{
    m_core.finishStartup();
    emit startupFinished();
}

void MainWindow::HookWheel()
{
    if (!m_wheelHooked) {
        qApp->installEventFilter(this);
        m_wheelHooked = true;
    }
}

void MainWindow::UnhookWheel()
{
    if (m_wheelHooked) {
        qApp->removeEventFilter(this);
        m_wheelHooked = false;
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window's wheel scrolls the passage wherever the pointer is in the window, also
    // over a drop-down list (which would otherwise change the chosen passage by
    // accident). List boxes keep their own wheel so their long lists can be scrolled.
    if (event->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && !qobject_cast<QAbstractItemView *>(widget)
            && !qobject_cast<QAbstractItemView *>(widget->parentWidget())) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->angleDelta().y() != 0)
                m_core.passage().wheel(wheel->angleDelta().y());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    UnhookWheel();
    event->accept();
}
