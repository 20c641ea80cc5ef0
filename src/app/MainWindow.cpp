#include "app/MainWindow.h"

#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "appearance/StylePanel.h"
#include "audio/AudioPanel.h"
#include "display/DisplayArea.h"
#include "platform/MediaLibrary.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/WidgetGeometry.h"
#include "selection/VerseGroupPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

namespace {

// Recordings of the whole Bible take well over this; less means a partial install.
constexpr qint64 minimumAudioMegabytes = 500;

qint64 folderSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

MainWindow::MainWindow(AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_fonts(std::make_unique<FontChoices>())
{
    setObjectName(QStringLiteral("bible"));
    m_passage = std::make_unique<PassageController>(services, *m_fonts, AutoPlay, [this] {
        return medialibrary::create(m_services.folders().programFolder(), medialibrary::Kind::Recording);
    });

    // Silent edition: the reading controls never play; AutoPlay's handler stores 0.
    connect(&AutoPlay, &Toggle::clicked, this, [this](int value) { m_services.settings().set(Settings::playauto, value); });
    AutoPlay.setValue(services.settings().integer(Settings::playauto));
    if (services.silentEdition())
        AutoPlay.setValue(0);

    const FixedTexts &texts = services.texts();
    Cbsj.setItems({texts.all, texts.oldTestament, texts.newTestament});
    Cbsj.setIndexQuietly(0);

    buildPanels();
    m_passage->groups().fillCategories();
    m_fonts->fill(fontcatalog::chineseFamilies(), texts.automatic);
    restoreSettings();

    setWindowTitle(services.versionName());
    if (services.silentEdition())
        m_p3->disableReading(services.script().ui(QStringLiteral("您好！无声版不支持语音播放。")));

    buildDisplayMenu();
    wireDisplay();
    wireStyle();
    wireAudio();
    placeDocked();
    resize(sizeTwips(startWidth, startHeight));
    setMinimumSize(sizeTwips(startWidth, 5580 - 1740 + 1740));

    m_passage->onHandlerDone = [this](VerseGroupHost::FocusAfter kind) {
        if (m_startupDone && (isEnabled() || kind == VerseGroupHost::FocusAfter::ListBox))
            focusAfterHandler();
    };

    // A setting that could not be stored must not look stored.
    connect(&services.settings(), &Settings::writeFailed, this, [this](Settings::Key key, const QString &reason) {
        const Script &script = m_services.script();
        messageboxes::warning(this, script.ui(QStringLiteral("提示：")),
                              script.ui(QStringLiteral("设置“%1”无法保存：").arg(Settings::fieldName(key))) + reason);
    });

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

VerseGroups &MainWindow::verseGroups()
{
    return m_passage->groups();
}

void MainWindow::buildPanels()
{
    const Script &script = m_services.script();
    auto *display = new DisplayArea(m_passage->labels(), this);
    display->setObjectName(QStringLiteral("Picturebk"));
    m_display = display;

    m_p1 = new StylePanel(*m_fonts, m_services.settings(), script, this);
    m_p2 = new VerseGroupPanel(m_passage->groups(), script, this);
    m_p3 = new AudioPanel(AutoPlay, Cbsj, script, this);

    // Keys reach the window's own handlers through this hidden box once a panel
    // handler has run.
    auto *focus = new QLineEdit(this);
    focus->setObjectName(QStringLiteral("TextFocus"));
    focus->setGeometry(-100, -100, 10, 10);
    focus->setReadOnly(true);
    TextFocus = focus;
}

void MainWindow::restoreSettings()
{
    Settings &settings = m_services.settings();
    m_fonts->restore(settings);

}

void MainWindow::placeDocked()
{
    placeTwips(m_display, 0, 0, m_displayWidth, m_displayHeight);
    placeTwips(m_p1, 0, m_displayHeight + 120, 6300, 1570);
    placeTwips(m_p2, m_displayWidth, 0, 4115, m_displayHeight);
    placeTwips(m_p3, m_displayWidth, m_displayHeight, 4115, 1815);
    m_p2->setListHeightTwips(qMax(300.0, m_displayHeight - 2400));
    m_passage->setDisplaySize(m_displayWidth, m_displayHeight, m_displayWidth, m_displayHeight);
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
    PassageController &passage = *m_passage;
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
    const Script &script = m_services.script();
    m_displayMenu = new QMenu(this);
    QAction *stop = m_displayMenu->addAction(script.ui(QStringLiteral("停止播放_End")));
    stop->setObjectName(QStringLiteral("stop"));
    connect(stop, &QAction::triggered, this, [this] { m_passage->reader().stopCommand(); });

    QMenu *speed = m_displayMenu->addMenu(script.ui(QStringLiteral("播放速度")));
    auto *rates = new QActionGroup(speed);
    const char *captions[] = {"0.60X", "0.70X", "0.80X", "0.90X", "正常", "1.12X", "1.30X", "1.50X", "1.80X"};
    for (int i = 0; i < 9; ++i) {
        QAction *rate = speed->addAction(script.ui(QString::fromUtf8(captions[i])));
        rate->setObjectName(QStringLiteral("Mspend%1").arg(i));
        rate->setCheckable(true);
        rate->setChecked(i == m_passage->reader().speedIndex);
        rates->addAction(rate);
        connect(rate, &QAction::triggered, this, [this, i] { m_passage->reader().setSpeed(i); });
    }
    if (m_services.silentEdition())
        speed->setEnabled(false);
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

void MainWindow::wireStyle()
{
    // Font, size and spacing choices lay the passage out again and are stored at once.
    const std::pair<ChoiceList *, Settings::Key> choices[] = {
        {&m_fonts->Cbwfname, Settings::wname},
        {&m_fonts->Cbtfname, Settings::tname},
        {&m_fonts->Cbwfsize, Settings::wsize},
        {&m_fonts->Cbhj, Settings::whj},
    };
    for (const auto &[list, key] : choices) {
        connect(list, &ChoiceList::chosen, this, [this, key = key](int index) {
            m_services.settings().set(key, index);
            m_passage->PTsw();
            if (m_startupDone)
                focusAfterHandler();
        });
    }
}

void MainWindow::wireAudio()
{
    VerseReader &reader = m_passage->reader();
    AudioPanel *panel = m_p3;
    connect(panel->playButton(), &QPushButton::clicked, this, [&reader] { reader.playCommand(); });
    connect(panel->pauseButton(), &QPushButton::clicked, this, [&reader] { reader.pauseCommand(); });
    connect(panel->stopButton(), &QPushButton::clicked, this, [&reader] { reader.stopCommand(); });
    connect(panel->volumeSlider(), &QSlider::valueChanged, this, [&reader](int value) { reader.setVolume(value); });
    connect(panel, &AudioPanel::muteToggled, this, [&reader](bool mute) { reader.setMute(mute); });
    connect(&reader, &VerseReader::pauseInFront, panel, &AudioPanel::showPauseInFront);
    connect(&reader, &VerseReader::stopEnabled, panel->stopButton(), &QWidget::setEnabled);
    connect(&reader, &VerseReader::playerFailed, this, [this, panel] {
        const Script &script = m_services.script();
        messageboxes::error(this, script.ui(QStringLiteral("错误")),
                            script.ui(QStringLiteral("Windows系统中的WindowsMediaPlayer出错，请先修复WindowsMediaPlayer！")));
        panel->disableReading(script.ui(QStringLiteral("语音播放出错，本次运行中不再播放语音。")));
    });
}

void MainWindow::focusAfterHandler()
{
    TextFocus->setFocus();
}

void MainWindow::loaded()
{
    m_startupDone = true;
    if (!m_services.silentEdition()) {
        const QString folder = m_services.folders().path(QStringLiteral("bible"));
        if (!QFileInfo(folder).isDir() || folderSize(folder) / 1024 / 1024 < minimumAudioMegabytes) {
            const Script &script = m_services.script();
            messageboxes::warning(this, script.ui(QStringLiteral("提示：")),
                                  script.ui(QStringLiteral("圣经语音 没有安装或没全部安装！")));
        }
    }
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
                m_passage->wheel(wheel->angleDelta().y());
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
