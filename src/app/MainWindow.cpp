#include "app/MainWindow.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "appearance/StylePanel.h"
#include "audio/AudioPanel.h"
#include "audio/ContinuousReading.h"
#include "audio/ReadingMenu.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "canvas/CanvasOverlay.h"
#include "canvas/ContextMenuModel.h"
#include "canvas/ContextMenuView.h"
#include "display/DisplayArea.h"
#include "display/ScrollCommands.h"
#include "history/HistoryButtons.h"
#include "history/HistoryList.h"
#include "history/HistoryMenus.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/WidgetGeometry.h"
#include "search/FindWindow.h"
#include "search/GroupFilling.h"
#include "search/SearchWindowLauncher.h"
#include "selection/GroupCommands.h"
#include "selection/LetterInputView.h"
#include "selection/PickerPanel.h"
#include "selection/VerseGroupPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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
    wireReading();
    placeDocked();
    resize(sizeTwips(startWidth, startHeight));
    setMinimumSize(sizeTwips(startWidth, 5580 - 1740 + 1740));

    connect(&core.passage(), &PassageController::groupHandlerDone, this, [this](GroupCommitHost::FocusAfter kind) {
        if (m_core.startupDone() && (isEnabled() || kind == GroupCommitHost::FocusAfter::ListBox))
            focusAfterHandler();
    });
    // Choosing a font, size or spacing hands the focus on like every panel handler.
    for (ChoiceList *list :
        { &core.fonts().Cbwfname, &core.fonts().Cbtfname, &core.fonts().Cbwfsize, &core.fonts().Cbhj }) {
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

    // Layers over the display: the pen canvas, the letter input, the history list and
    // the picker panel.
    new CanvasOverlay(m_core.canvas(), display, m_core.services().folders().path(QStringLiteral("image")));
    m_canvasCommands = new CanvasCommands(m_core.canvas(), script, this);
    m_letterInputView = new LetterInputView(m_core.letterInput(), display);
    m_historyList = new HistoryList(m_core.history(), display);
    m_picker = new PickerPanel(m_core.picker(), m_core.pickerMetrics().font(), this);
    m_historyButtons = new HistoryButtons(m_core.history(), script, m_p1);
    placeTwips(m_historyButtons, 4980, 1140, 1260, 360);
    connect(m_historyButtons, &HistoryButtons::handlerDone, this, [this] {
        if (m_core.startupDone())
            focusAfterHandler();
    });
    wireSearch();

    // Keys reach the window's own handlers through this hidden box once a panel
    // handler has run.
    auto *focus = new QLineEdit(this);
    focus->setObjectName(QStringLiteral("TextFocus"));
    focus->setGeometry(-100, -100, 10, 10);
    focus->setReadOnly(true);
    TextFocus = focus;
}

void MainWindow::wireSearch()
{
    QuickSearch &quick = m_core.quickSearch();
    const FixedTexts &texts = m_core.services().texts();
    m_search = new SearchWindowLauncher(quick, m_core.verseSearch(), m_core.services().catalogue(),
        m_core.services().script(), { texts.all, texts.oldTestament, texts.newTestament }, this);
    QLineEdit *text = m_p3->searchText();
    connect(text, &QLineEdit::textEdited, &quick, &QuickSearch::setText);
    connect(&quick, &QuickSearch::textChanged, text, [text](const QString &value) {
        if (text->text() != value)
            text->setText(value);
    });
    connect(text, &QLineEdit::returnPressed, &quick, &QuickSearch::submit);
    connect(m_p3->findButton(), &QPushButton::clicked, &quick, &QuickSearch::submit);
    connect(m_search, &SearchWindowLauncher::showRequested, this, [this](const std::vector<SearchHit> &verses) {
        showCollectedVerses(m_core.groups(), m_core.services().catalogue(), verses);
    });
}

void MainWindow::wireReading()
{
    // Cmdread shows its command; while reading runs the selectors are locked and the
    // search window cannot show its verses.
    ContinuousReading &reading = m_core.reading();
    QPushButton *button = m_p3->readButton();
    auto *menu = new ReadingMenu(reading, m_core.services().script(), this);
    auto showCommand = [this, button, command = reading.Cmdread] {
        button->setText(command->text());
        button->setToolTip(command->toolTip());
        button->setEnabled(command->isEnabled() && !m_core.transport().readingDisabled());
    };
    showCommand();
    connect(reading.Cmdread, &QAction::changed, button, showCommand);
    connect(button, &QPushButton::clicked, reading.Cmdread, &QAction::trigger);
    connect(&reading, &ContinuousReading::menuRequested, menu,
        [menu, button] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (m_core.startupDone())
            focusAfterHandler();
    });
    connect(&reading, &ContinuousReading::readingOffChanged, this, [this](bool readingOff) {
        m_p2->setSelectorsEnabled(readingOff);
        m_search->setShowAllowed(readingOff);
        if (FindWindow *find = m_search->window())
            find->setShowAllowed(readingOff);
        if (!readingOff)
            m_core.letterInput().close();
    });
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
    connect(
        display, &DisplayArea::areaPressed, this, [this](QPointF, Qt::MouseButton) { m_core.letterInput().close(); });
    connect(display, &DisplayArea::labelPressed, this, [this, &passage](const LabelHit &hit, Qt::MouseButton) {
        m_core.letterInput().close();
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
    Q_UNUSED(script);
    Q_UNUSED(transport);
    m_menuView = new ContextMenuView(this);
    connect(m_menuView, &ContextMenuView::triggered, this, &MainWindow::menuItemTriggered);
    connect(&m_core.canvas(), &PenCanvas::contextMenuRequested, this, [this] { showDisplayMenu(); });
    ContextMenuInputs inputs;
    inputs.silentEdition = m_core.services().silentEdition();
    m_menuView->apply(PrepareContextMenu(inputs, m_core.services().script()));
    m_displayMenu = m_menuView->menu();
}

void MainWindow::menuItemTriggered(const QString &name)
{
    // The menu's items run the same commands as the buttons and keys.
    PenCanvas &canvas = m_core.canvas();
    TransportCommands &transport = m_core.transport();
    if (name == QLatin1String("stop")) {
        transport.stop->trigger();
    } else if (name.startsWith(QLatin1String("Mspend"))) {
        const int i = name.mid(6).toInt();
        if (i >= 0 && i < int(transport.speed.size()))
            transport.speed[i]->trigger();
    } else if (name == QLatin1String("Pen")) {
        canvas.ToggleCanvas();
    } else if (name == QLatin1String("Pbk")) {
        m_canvasCommands->ToggleCanvasColor();
    } else if (name == QLatin1String("Peraser")) {
        canvas.ToggleEraser();
    } else if (name == QLatin1String("Pclear")) {
        canvas.ClearCanvas();
    } else if (name.size() == 2 && name.startsWith(QLatin1Char('P')) && name[1].isDigit()) {
        canvas.SelectPenWidth(name[1].digitValue() - 1);
    } else {
        for (const penpalette::ColourEntry &entry : penpalette::colours) {
            if (name == entry.item)
                canvas.SelectPenColor(entry.colour);
        }
    }
}

void MainWindow::showDisplayMenu()
{
    PassageController &passage = m_core.passage();
    ContextMenuInputs inputs;
    inputs.passageShown = passage.passage().titleCount > 0;
    inputs.currentGroupHasFirstVerse = m_core.groups().group(m_core.groups().curGroup()).Cbj.hasChoice();
    inputs.stopEnabled = m_core.transport().stop->isEnabled();
    inputs.speedIndex = passage.reader().speedIndex();
    inputs.silentEdition = m_core.services().silentEdition();
    takeCanvasState(inputs, m_core.canvas());
    m_menuView->apply(PrepareContextMenu(inputs, m_core.services().script()));
    m_displayMenu = m_menuView->menu();
    m_displayMenu->popup(QCursor::pos());
}

void MainWindow::ArrangePanels(double x, double y)
{
    m_core.picker().displayPointerMoved({ x, y }, { m_displayWidth, m_displayHeight });
    // The panels are always docked in the normal window; they float into view from the
    // display's edges only in the other window modes.
}

void MainWindow::focusAfterHandler()
{
    if (m_core.letterInput().isOpen())
        m_letterInputView->TXin()->setFocus();
    else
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

bool MainWindow::keyTargetsText(QObject *watched) const
{
    // Typing into the search line or a dialog's box is not a command.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    return edit && edit != TextFocus && !edit->isReadOnly();
}

bool MainWindow::windowKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TransportCommands &transport = m_core.transport();
    LetterInput &input = m_core.letterInput();
    PenCanvas &canvas = m_core.canvas();
    const bool readingRuns = !m_core.passage().reader().readingOff();

    if (m_canvasCommands->keyDown(key, event->modifiers()))
        return true;
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_1 && key <= Qt::Key_4) {
            m_core.groupCommands().makeCurrent[key - Qt::Key_1]->trigger();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            transport.playCurrent->trigger();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            input.close();
            if (key == Qt::Key_Left)
                m_core.history().stepBack();
            else
                m_core.history().stepForward();
            return true;
        }
        return false;
    }
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    switch (key) {
    case Qt::Key_PageUp:
        m_core.scrollCommands().scrollUp->trigger();
        return true;
    case Qt::Key_PageDown:
        m_core.scrollCommands().scrollDown->trigger();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_F12:
        if (!input.isOpen())
            transport.togglePause->trigger();
        return true;
    case Qt::Key_End:
        transport.stop->trigger();
        return true;
    case Qt::Key_Delete:
        transport.mute->trigger();
        return true;
    case Qt::Key_F4:
        if (!event->isAutoRepeat()) {
            input.close();
            m_historyList->showList();
        }
        return true;
    case Qt::Key_Escape:
        input.close();
        m_core.picker().escape();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text == QLatin1String("+") || text == QLatin1String("=")) {
        transport.volumeUp->trigger();
        return true;
    }
    if (text == QLatin1String("-") || text == QLatin1String("_")) {
        transport.volumeDown->trigger();
        return true;
    }
    if (m_canvasCommands->keyPress(text, readingRuns))
        return true;
    if (!input.isOpen() && !canvas.shown() && !readingRuns && text.size() == 1 && input.tryOpen(text[0].unicode())) {
        m_letterInputView->TXin()->setFocus();
        return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window sees every key first, whatever widget has the focus, except
    // while a box is being typed into or the letter input line takes its own keys.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        // Keys arrive once per widget up the parent chain; only the first counts.
        const bool first = !focus || watched == focus;
        const bool inputLine = m_core.letterInput().isOpen()
            && (widget == m_letterInputView->TXin() || widget == m_letterInputView->ListIn());
        if (widget && first && widget->window() == this && !keyTargetsText(watched) && !inputLine) {
            if (event->type() == QEvent::KeyRelease) {
                if (key->key() == Qt::Key_F4 && !key->isAutoRepeat())
                    m_historyList->hideList();
                return false;
            }
            try {
                if (windowKey(key))
                    return true;
            } catch (const std::exception &) {
                return true;
            }
        }
        // Enter and Esc end the letter input; its other keys are the line's own.
        if (inputLine && event->type() == QEvent::KeyPress
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)) {
            m_core.letterInput().close();
            focusAfterHandler();
            return true;
        }
    }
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
    m_core.reading().shutDown();
    UnhookWheel();
    event->accept();
}
