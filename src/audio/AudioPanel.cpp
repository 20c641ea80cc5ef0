/*
 * Lays out the reading controls and ties them to the shared commands in both directions. Clicks
 * trigger the commands' actions and the slider sets the volume, while signals from the commands
 * update enabled states, slider, mute border and the play/pause swap. Reading can be disabled
 * before the panel exists or later, and both cases end in the same method. The read button is not
 * tied to a command here; readButton() hands it out.
 */
#include "audio/AudioPanel.h"

#include "audio/TransportCommands.h"
#include "data/Script.h"
#include "platform/WidgetGeometry.h"
#include "selection/ChoiceViews.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

namespace {

// The button shows the command: enabled with it, triggering it when clicked.
void bindButton(QPushButton *button, QAction *action)
{
    // enabledChanged reports changes only, so the state at this moment has to be copied by hand.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

} // namespace

AudioPanel::AudioPanel(Toggle &autoPlay, TransportCommands &commands, const Script &script, QWidget *parent)
    : QFrame(parent)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("P3"));
    QFont small = font();
    small.setPointSizeF(9);
    setFont(small);

    auto *audio = new QGroupBox(this);
    audio->setObjectName(QStringLiteral("F4"));
    placeTwips(audio, 60, 0, 3995, 900);
    m_audioFrame = audio;

    m_sound = new QLabel(script.ui(QStringLiteral("语音：")), audio);
    m_sound->setObjectName(QStringLiteral("Lbsound"));
    placeTwips(m_sound, 120, 150, 600, 300);
    m_autoPlay = new ToggleBox(autoPlay, script.ui(QStringLiteral("自动播放")), audio);
    m_autoPlay->setObjectName(QStringLiteral("AutoPlay"));
    m_autoPlay->setToolTip(script.ui(QStringLiteral("当选中时，输入经文后自动播放语音")));
    placeTwips(m_autoPlay, 720, 120, 1300, 330);
    m_read = new QPushButton(script.ui(QStringLiteral("朗读圣经")), audio);
    m_read->setObjectName(QStringLiteral("Cmdread"));
    placeTwips(m_read, 2400, 100, 1440, 360);

    m_play = new QPushButton(audio);
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_play->setObjectName(QStringLiteral("cmdplay"));
    m_play->setToolTip(commands.play->toolTip());
    placeTwips(m_play, 120, 480, 420, 375);
    // The pause button sits exactly over the play button; only one of them is shown.
    m_pause = new QPushButton(audio);
    m_pause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    m_pause->setObjectName(QStringLiteral("cmdpause"));
    m_pause->setToolTip(commands.pause->toolTip());
    m_pause->setGeometry(m_play->geometry());
    m_pause->hide();
    m_stop = new QPushButton(audio);
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_stop->setObjectName(QStringLiteral("Cmdstop"));
    m_stop->setToolTip(commands.stop->toolTip());
    placeTwips(m_stop, 600, 480, 420, 375);
    m_mute = new QLabel(audio);
    m_mute->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
    m_mute->setObjectName(QStringLiteral("Pmute"));
    m_mute->setToolTip(commands.mute->toolTip());
    placeTwips(m_mute, 1140, 510, 330, 330);
    // A QLabel has no clicked signal, so the panel watches its mouse events in eventFilter().
    m_mute->installEventFilter(this);
    m_volume = new QSlider(Qt::Horizontal, audio);
    m_volume->setObjectName(QStringLiteral("SliVolume"));
    // The range comes before the value: a QSlider starts with 0 to 99 and would cut a volume of
    // 100 to 99.
    m_volume->setRange(0, 100);
    m_volume->setValue(commands.volume());
    m_volume->setToolTip(commands.volumeUp->toolTip());
    placeTwips(m_volume, 1500, 510, 2340, 330);

    bindButton(m_play, commands.play);
    bindButton(m_pause, commands.pause);
    bindButton(m_stop, commands.stop);
    connect(m_volume, &QSlider::valueChanged, &commands, &TransportCommands::setVolume);
    // The two connections form a loop that ends by itself, as QSlider emits valueChanged only when
    // the value really differs. Both come after the initial setValue(), so building the panel does
    // not write the volume back.
    connect(&commands, &TransportCommands::volumeChanged, m_volume, &QSlider::setValue);
    connect(commands.mute, &QAction::toggled, m_mute,
        [this](bool muted) { m_mute->setFrameStyle(muted ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame); });
    connect(&commands, &TransportCommands::pauseInFrontChanged, this, &AudioPanel::showPauseInFront);
    connect(&commands, &TransportCommands::readingDisabledChanged, this, &AudioPanel::showReadingDisabled);
    // A signal sent before the connection above is lost, so the state is asked for once as well.
    if (commands.readingDisabled())
        showReadingDisabled();
}

void AudioPanel::showReadingDisabled()
{
    // The element type is spelled out because the pointers have different classes, from which a
    // plain braced list could not deduce one type.
    for (QWidget *w :
        std::initializer_list<QWidget *> { m_read, m_autoPlay, m_pause, m_play, m_stop, m_mute, m_volume })
        w->setEnabled(false);
    m_audioFrame->setToolTip(m_commands.disabledTip());
    m_sound->setToolTip(m_commands.disabledTip());
}

void AudioPanel::showPauseInFront(bool pauseFront)
{
    m_pause->setVisible(pauseFront);
    m_play->setVisible(!pauseFront);
}

// The filter sees the event before the label does, even when the label is disabled, so it checks
// isEnabled() itself. A release of any mouse button counts, and returning true keeps the event
// from the label.
bool AudioPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The mute picture shows its state by its border.
    if (watched == m_mute && event->type() == QEvent::MouseButtonRelease && m_mute->isEnabled()) {
        m_commands.mute->trigger();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
