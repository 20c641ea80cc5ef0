#include "app/MainWindow.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/LegacyImportFlow.h"
#include "app/PassageController.h"
#include "app/TranslationChoice.h"
#include "appearance/Banner.h"
#include "appearance/BannerControls.h"
#include "appearance/BannerDialog.h"
#include "appearance/FontChoices.h"
#include "appearance/PaletteView.h"
#include "appearance/PictureChooser.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "appearance/StylePanel.h"
#include "appearance/TextStyle.h"
#include "audio/AudioPanel.h"
#include "audio/ContinuousReading.h"
#include "audio/MusicControls.h"
#include "audio/ReadingMenu.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "canvas/CanvasOverlay.h"
#include "canvas/ContextMenuModel.h"
#include "canvas/ContextMenuView.h"
#include "display/DisplayArea.h"
#include "display/ScrollCommands.h"
#include "display/SecondScreen.h"
#include "display/VerseSizes.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "display/WindowModes.h"
#include "help/HelpFeatures.h"
#include "history/CopyCommands.h"
#include "history/HistoryButtons.h"
#include "history/HistoryList.h"
#include "history/HistoryMenus.h"
#include "history/HistoryNotice.h"
#include "keyboard/KeyDisplay.h"
#include "keyboard/KeyDisplayWindow.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramRestart.h"
#include "platform/Twips.h"
#include "platform/WidgetGeometry.h"
#include "search/FindWindow.h"
#include "search/GroupFilling.h"
#include "search/QuickSearchFrame.h"
#include "search/SearchWindowLauncher.h"
#include "selection/GroupCommands.h"
#include "selection/LetterInputView.h"
#include "selection/PickerPanel.h"
#include "selection/VerseGroupPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

MainWindow::MainWindow(AppCore &core, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
{
    setObjectName(QStringLiteral("bible"));
    AppServices &services = core.services();
    // Message boxes carry the program's own button words, in the script of the run.
    const Script &script = services.script();
    messageboxes::setButtonTexts(
        script.ui(QStringLiteral("确定")), script.ui(QStringLiteral("是")), script.ui(QStringLiteral("否")));
    messageboxes::setFixedTextConverter([&script](const QString &text) { return script.ui(text); });

    buildPanels();
    core.restore(fontcatalog::chineseFamilies());
    setWindowTitle(services.versionName());

    buildDisplayMenu();
    wireDisplay();
    wireKeys();
    wireKeyDisplay();
    wireReading();
    placeDocked();
    resize(sizeTwips(startWidth, startHeight));
    setMinimumSize(sizeTwips(startWidth, 5580 - 1740 + 1740));
    wireWindowModes();
    m_help = new HelpFeatures(*this, core, *m_p1, *m_p1);
    connect(m_help, &HelpFeatures::helpClosed, &core.keyDisplay(), &KeyDisplay::ResetKeyHighlights);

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
    messageboxes::setFixedTextConverter({});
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

    m_p1 = new StylePanel(m_core.fonts(), m_core.textStyle(), m_core.displayOptions(), script, this);
    m_p2 = new VerseGroupPanel(m_core.groups(), script, this);
    m_p3 = new AudioPanel(m_core.autoPlay(), m_core.transport(), script, this);

    // Layers over the display: the pen canvas, the letter input, the history list and
    // the picker panel.
    new CanvasOverlay(m_core.canvas(), display, m_core.services().folders().path(QStringLiteral("image")));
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
    wireStyle();
    wireSetup();
    wireBanner();
    wireTranslation();

    // Keys reach the window's own handlers through this hidden box once a panel
    // handler has run.
    auto *focus = new QLineEdit(this);
    focus->setObjectName(QStringLiteral("TextFocus"));
    focus->setGeometry(-100, -100, 10, 10);
    focus->setReadOnly(true);
    TextFocus = focus;
}

void MainWindow::wireKeys()
{
    auto *notice = new HistoryNotice(m_display);
    KeyBindings &keys = m_core.keys();
    connect(&keys, &KeyBindings::closeRequested, this, [this] { close(); });
    connect(&keys, &KeyBindings::historyListRequested, this, [this] {
        if (!m_historyList->isVisible())
            m_historyList->showList();
    });
    connect(&keys, &KeyBindings::historyListReleased, m_historyList, [this] { m_historyList->hideList(); });
    connect(&keys, &KeyBindings::noticeRequested, notice, [this, notice](const QString &text) {
        // The notice stands in the text area, in the title font at the verse size.
        const TextArea &area = m_core.passage().textArea();
        const auto *display = static_cast<DisplayArea *>(m_display);
        QFont font(m_core.fonts().titleFont().isEmpty() ? m_core.fonts().verseFont() : m_core.fonts().titleFont());
        const int size = m_core.fonts().sizeIndex() > 0 ? verseSizePoints(m_core.fonts().sizeIndex()) : 16;
        font.setPointSizeF(size * area.displayWidth / 6400.0 * display->layoutBox().scale);
        const QRect rect
            = display->layoutToPixels({ area.leftMargin, area.topMargin, area.textWidth, area.textHeight }).toRect();
        notice->showNotice(text, font, QColor(Qt::yellow), rect);
    });
    connect(&keys, &KeyBindings::noticeReleased, notice, &HistoryNotice::hideNotice);
}

void MainWindow::wireKeyDisplay()
{
    DbKey = new KeyDisplayWindow(m_core.keyDisplay(), m_core.services().folders().programFolder(), this);
    // Over a top-most full-screen window the keyboard must be top-most too.
    connect(&m_core.windowModes(), &WindowModes::topMostWanted, DbKey, &KeyDisplayWindow::setAboveTopMost);
}

void MainWindow::wireSearch()
{
    QuickSearch &quick = m_core.quickSearch();
    const FixedTexts &texts = m_core.services().texts();
    m_search = new SearchWindowLauncher(quick, m_core.verseSearch(), m_core.services().catalogue(),
        m_core.services().script(), { texts.all, texts.oldTestament, texts.newTestament }, this);
    auto *frame = new QuickSearchFrame(quick, m_core.services().script(), m_p3);
    placeTwips(frame, 60, AudioPanel::searchFrameTop, 3995, WindowModes::dockedBelow - AudioPanel::searchFrameTop);
    connect(m_search, &SearchWindowLauncher::showRequested, this, [this](const std::vector<SearchHit> &verses) {
        showCollectedVerses(m_core.groups(), m_core.services().catalogue(), verses);
    });
}

PictureChooser *MainWindow::pictureChooser() const
{
    return m_pictureChooser.data();
}

void MainWindow::wireStyle()
{
    const Script &script = m_core.services().script();
    m_palette = new PaletteView(m_core.textStyle(), script, this);
    connect(m_p1, &StylePanel::paletteAnchor, m_palette, &PaletteView::setAnchor);
    connect(m_p1, &StylePanel::handlerDone, this, [this] {
        if (m_core.startupDone())
            focusAfterHandler();
    });
    connect(m_palette, &PaletteView::pictureChooserRequested, this, [this, &script] {
        // One chooser at most; it stays open beside the window until closed.
        if (!m_pictureChooser) {
            m_pictureChooser
                = new PictureChooser(m_core.textStyle(), script, m_core.services().folders().programFolder(), this);
            m_pictureChooser->setAttribute(Qt::WA_DeleteOnClose);
            connect(m_pictureChooser, &PictureChooser::closed, &m_core.keyDisplay(), &KeyDisplay::ResetKeyHighlights);
        }
        m_pictureChooser->show();
        m_pictureChooser->raise();
    });
}

SetupDialog *MainWindow::setupDialog() const
{
    return m_setupDialog.data();
}

void MainWindow::wireSetup()
{
    QAction *command = m_core.setup().cmdsetup;
    auto *button = new QPushButton(command->text(), m_p1);
    button->setObjectName(QStringLiteral("cmdsetup"));
    button->setToolTip(command->toolTip());
    placeTwips(button, 4500, 1140, 470, 360);
    connect(button, &QPushButton::clicked, command, &QAction::trigger);
    connect(command, &QAction::triggered, this, &MainWindow::openSetup);
}

void MainWindow::openSetup()
{
    // One dialog at most; it is made anew, with the stored values, each time it opens.
    if (!m_setupDialog) {
        const bool fullScreen = m_core.windowModes().windowMode() == 5;
        m_setupDialog = new SetupDialog(m_core.setup(), m_core.services().script(), fullScreen, this);
        m_setupDialog->setAttribute(Qt::WA_DeleteOnClose);
        // Closed is gone: the next opening reads the stored values anew.
        connect(m_setupDialog, &SetupDialog::closed, this, [this] { m_setupDialog = nullptr; });
        connect(m_setupDialog, &SetupDialog::closed, &m_core.keyDisplay(), &KeyDisplay::ResetKeyHighlights);
        // An old installation's data is taken into the database; the program uses it
        // once started again.
        connect(m_setupDialog, &SetupDialog::importRequested, this, [this] {
            LegacyImportFlow flow(m_core.services().store().file(), &m_core.services().script());
            if (flow.chooseAndImport(m_setupDialog, true) && m_core.setup().restart())
                m_core.setup().restart()->request();
        });
        // The background music's switch and volume, in the row the dialog keeps for them.
        auto *row = new QHBoxLayout(m_setupDialog->musicRow());
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new MusicControls(m_core.music(), m_core.services().script()));
    }
    m_setupDialog->show();
    m_setupDialog->raise();
    m_setupDialog->activateWindow();
}

BannerDialog *MainWindow::bannerDialog() const
{
    return m_bannerDialog.data();
}

void MainWindow::wireBanner()
{
    Banner &banner = m_core.banner();
    auto *controls = new BannerControls(banner, m_p1);
    placeTwips(controls, 1620, 1140, 1800, 330);
    connect(controls, &BannerControls::handlerDone, this, [this] {
        if (m_core.startupDone())
            focusAfterHandler();
    });
    connect(&banner, &Banner::dialogRequested, this, [this, &banner] {
        // One dialog at most, modeless beside the window.
        if (!m_bannerDialog) {
            m_bannerDialog = new BannerDialog(banner, m_core.services().script(), this);
            m_bannerDialog->setAttribute(Qt::WA_DeleteOnClose);
            connect(m_bannerDialog, &BannerDialog::closed, &m_core.keyDisplay(), &KeyDisplay::ResetKeyHighlights);
        }
        m_bannerDialog->show();
        m_bannerDialog->raise();
        m_bannerDialog->activateWindow();
    });
}

void MainWindow::wireTranslation()
{
    const Script &script = m_core.services().script();
    TranslationChoice &choice = m_core.translation();
    // "中文" / "对照" / the translation: what the current group shows; a click moves on.
    auto *language = new QPushButton(m_p1);
    language->setObjectName(QStringLiteral("Cmdlanguage"));
    language->setToolTip(script.ui(QStringLiteral("经文语言：中文、对照、译文_Ctrl+L")));
    placeTwips(language, 5160, 180, 540, 330);
    auto showLanguage
        = [language, &choice] { language->setText(choice.Mlanguage->text().section(QLatin1Char('_'), 0, 0)); };
    showLanguage();
    connect(choice.Mlanguage, &QAction::changed, language, showLanguage);
    connect(language, &QPushButton::clicked, choice.Mlanguage, &QAction::trigger);

    // Which translation: the installed ones, listed when the menu opens (the module
    // library is loaded then, not at start-up).
    auto *translations = new QToolButton(m_p1);
    translations->setObjectName(QStringLiteral("Cmdtranslation"));
    translations->setToolTip(script.ui(QStringLiteral("第二译本")));
    translations->setText(
        choice.translation().isEmpty() ? script.ui(QStringLiteral("译本")) : choice.translationLabel());
    translations->setPopupMode(QToolButton::InstantPopup);
    placeTwips(translations, 5730, 180, 510, 330);
    auto *menu = new QMenu(translations);
    translations->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, &choice, &script] {
        menu->clear();
        const std::vector<BibleModuleInfo> bibles = choice.installed();
        if (bibles.empty())
            menu->addAction(script.ui(QStringLiteral("没有安装圣经译本")))->setEnabled(false);
        for (const BibleModuleInfo &bible : bibles) {
            QAction *item = menu->addAction(bible.abbreviation + QStringLiteral(" — ") + bible.description);
            item->setCheckable(true);
            item->setChecked(bible.name == choice.translation());
            connect(item, &QAction::triggered, this, [&choice, name = bible.name] { choice.chooseTranslation(name); });
        }
        // The translation's font: the installed fonts with Latin letters.
        QMenu *fonts = menu->addMenu(script.ui(QStringLiteral("译文字体")));
        for (const QString &family : QFontDatabase::families(QFontDatabase::Latin)) {
            QAction *item = fonts->addAction(family);
            item->setCheckable(true);
            item->setChecked(family == choice.latinFont());
            connect(item, &QAction::triggered, this, [&choice, family] { choice.setLatinFont(family); });
        }
    });
    connect(&choice, &TranslationChoice::languageChanged, translations,
        [translations, &choice] { translations->setText(choice.translationLabel()); });
    for (QAction *action : { choice.Mlanguage }) {
        connect(action, &QAction::triggered, this, [this] {
            if (m_core.startupDone())
                focusAfterHandler();
        });
    }

    // A translation copied into the database for the first time shows its progress.
    choice.setProgress([this, &script](int done, int total) {
        if (!m_copyProgress) {
            m_copyProgress
                = new QProgressDialog(script.ui(QStringLiteral("正在读入圣经译本…")), QString(), 0, total, this);
            m_copyProgress->setObjectName(QStringLiteral("Pcopy"));
            m_copyProgress->setWindowModality(Qt::WindowModal);
            m_copyProgress->setMinimumDuration(0);
            m_copyProgress->setAutoClose(true);
        }
        m_copyProgress->setMaximum(total);
        m_copyProgress->setValue(done);
        if (done >= total) {
            m_copyProgress->deleteLater();
            m_copyProgress = nullptr;
        }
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
    if (m_windowModes) {
        m_windowModes->windowResized();
        return;
    }
    // The display takes what the docked panels leave: 3995 twips on the right and
    // 1740 below.
    m_displayHeight = qMax(3840.0, twips::fromPixels(height()) - 1740);
    m_displayWidth = qMax(6350.0, twips::fromPixels(width()) - 3995);
    placeDocked();
}

void MainWindow::wireWindowModes()
{
    // The window modes decide the sizes; the view applies them to this window, its
    // display and its panels, and shows the second screen.
    WindowModes &modes = m_core.windowModes();
    WindowModeCommands &commands = m_core.windowModeCommands();
    m_windowModes = new WindowModeView(*this, *static_cast<DisplayArea *>(m_display), { m_p1, m_p2, m_p3 }, modes,
        m_core.secondScreen(), commands, m_core.canvas(), this);
    connect(&modes, &WindowModes::displayResized, this, [this](QSizeF display) {
        m_displayWidth = display.width();
        m_displayHeight = display.height();
        m_p2->setListHeightTwips(qMax(300.0, m_displayHeight - 2400));
    });
    connect(&modes, &WindowModes::modeApplied, this, [this] { focusAfterHandler(); });
    m_modeMenu = new QMenu(this);
    m_modeMenu->setObjectName(QStringLiteral("wd"));
    for (QAction *action : commands.wdf)
        m_modeMenu->addAction(action);
    m_modeMenu->addAction(commands.wdf9);
    // cmdfull "界面" on P1, beside the history buttons.
    auto *cmdfull = new QPushButton(commands.cmdfull->text(), m_p1);
    cmdfull->setObjectName(QStringLiteral("cmdfull"));
    cmdfull->setToolTip(commands.cmdfull->toolTip());
    placeTwips(cmdfull, 3480, 1140, 480, 360);
    connect(cmdfull, &QPushButton::clicked, commands.cmdfull, &QAction::trigger);
    connect(&commands, &WindowModeCommands::modeMenuRequested, this, [this] { m_modeMenu->popup(QCursor::pos()); });
    for (QAction *action : { commands.wdf[0], commands.wdf[1], commands.wdf[2], commands.wdf[3], commands.wdf9,
             commands.f5esc, commands.Mf9, m_core.groupCommands().clearDisplay }) {
        connect(action, &QAction::triggered, this, [this] {
            if (m_core.startupDone())
                focusAfterHandler();
        });
    }
}

void MainWindow::showModeMenu()
{
    m_core.windowModeCommands().cmdfull->trigger();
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
    // The menu holds the commands themselves: a chosen item runs what its key runs.
    m_menuView = new ContextMenuView(m_core.displayMenu(), this);
    m_displayMenu = m_menuView->menu();
    connect(&m_core.canvas(), &PenCanvas::contextMenuRequested, this, [this] { showDisplayMenu(); });
    // Changing the canvas colour wipes the drawing: the operator says yes first.
    CanvasCommands &canvas = m_core.canvasCommands();
    connect(
        &canvas, &CanvasCommands::canvasColourAsked, this, [this, &canvas](const QString &title, const QString &text) {
            // "否" is the default: Enter keeps the drawing.
            if (messageboxes::question(this, title, text, messageboxes::Default::No))
                canvas.changeCanvasColour();
        });
}

void MainWindow::showDisplayMenu()
{
    m_menuView->update();
    m_displayMenu->popup(QCursor::pos());
}

void MainWindow::ArrangePanels(double x, double y)
{
    // Outside the normal window the panels float into view from the display's edges.
    m_core.windowModes().ArrangePanels(x, y);
    m_core.picker().displayPointerMoved({ x, y }, { m_displayWidth, m_displayHeight });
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

bool MainWindow::belongsHere(const QWidget *widget) const
{
    // An open drop-down list is a window of its own, owned by a box of this window.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (w->isWindow() && !w->windowFlags().testFlag(Qt::Popup))
            return false;
    }
    return false;
}

bool MainWindow::keyTargetsText(QObject *watched) const
{
    // Typing into the search line or a dialog's box is not a command.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    return edit && edit != TextFocus && !edit->isReadOnly();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window sees every key first, whatever widget has the focus (also
    // the letter input line and an open drop-down); while a box is being typed into, only
    // the keys that are never typing.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        // Keys arrive once per widget up the parent chain; only the first counts.
        const bool first = !focus || watched == focus;
        // The small windows (search, dialogs) close with Alt+F4 like any window.
        if (widget && event->type() == QEvent::KeyPress && key->key() == Qt::Key_F4
            && vk::modifiersFromQt(key->modifiers()) == vk::Alt && widget->window() != this
            && !widget->window()->windowFlags().testFlag(Qt::Popup)) {
            widget->window()->close();
            return true;
        }
        const KeyStroke stroke { vk::fromQt(key->key(), key->modifiers(), key->nativeVirtualKey()),
            vk::modifiersFromQt(key->modifiers()), key->text(), key->isAutoRepeat() };
        if (widget && first && belongsHere(widget)
            && (!keyTargetsText(watched) || KeyBindings::commandWhileTyping(stroke))) {
            KeyBindings &keys = m_core.keys();
            if (event->type() == QEvent::KeyRelease) {
                keys.keyUp(stroke);
                return false;
            }
            bool consumed = false;
            try {
                consumed = keys.keyDown(stroke) || keys.keyPress(stroke);
            } catch (const std::exception &) {
                consumed = true;
            }
            // An open drop-down list still gets its keys (arrows, Enter) after the window's.
            if (widget->window()->windowFlags().testFlag(Qt::Popup))
                consumed = false;
            if (m_core.letterInput().isOpen() && !m_letterInputView->TXin()->hasFocus())
                m_letterInputView->TXin()->setFocus();
            else if (!m_core.letterInput().isOpen() && m_letterInputView->TXin()->hasFocus())
                TextFocus->setFocus();
            return consumed;
        }
    }
    // Keys released while another of the program's windows had the focus never came
    // here: when such a window closes, the keystroke display forgets the held keys. The
    // dialogs announce their closing; this also covers the windows that do not (the
    // search window, the projector mirror, message boxes).
    if (event->type() == QEvent::Hide) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow() && widget != this && widget != DbKey
            && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog
                || widget->windowType() == Qt::Tool))
            m_core.keyDisplay().ResetKeyHighlights();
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
