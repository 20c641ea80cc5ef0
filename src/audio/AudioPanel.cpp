#include "audio/AudioPanel.h"

#include "app/Script.h"
#include "platform/ChoiceViews.h"
#include "platform/WidgetGeometry.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

AudioPanel::AudioPanel(Toggle &autoPlay, ChoiceList &searchScope, const Script &script, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("P3"));
    QFont small = font();
    small.setPointSizeF(9);
    setFont(small);

    auto *audio = new QGroupBox(this);
    audio->setObjectName(QStringLiteral("F4"));
    placeTwips(audio, 60, 0, 3995, 1020);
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
    m_play->setToolTip(script.ui(QStringLiteral("播放_Ctrl+Enter")));
    placeTwips(m_play, 120, 540, 420, 375);
    // The pause button sits exactly over the play button; only one of them is shown.
    m_pause = new QPushButton(audio);
    m_pause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    m_pause->setObjectName(QStringLiteral("cmdpause"));
    m_pause->setToolTip(script.ui(QStringLiteral("暂停_Insert")));
    m_pause->setGeometry(m_play->geometry());
    m_pause->hide();
    m_stop = new QPushButton(audio);
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_stop->setObjectName(QStringLiteral("Cmdstop"));
    m_stop->setToolTip(script.ui(QStringLiteral("停止_End")));
    placeTwips(m_stop, 600, 540, 420, 375);
    m_stop->setEnabled(false);   // until a recording plays
    m_mute = new QLabel(audio);
    m_mute->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
    m_mute->setObjectName(QStringLiteral("Pmute"));
    m_mute->setToolTip(script.ui(QStringLiteral("静音_Del")));
    placeTwips(m_mute, 1140, 570, 330, 330);
    m_mute->installEventFilter(this);
    m_volume = new QSlider(Qt::Horizontal, audio);
    m_volume->setObjectName(QStringLiteral("SliVolume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(50);
    m_volume->setToolTip(script.ui(QStringLiteral("音量大小_+ -")));
    placeTwips(m_volume, 1500, 570, 2340, 330);

    auto *find = new QGroupBox(this);
    find->setObjectName(QStringLiteral("Ffind"));
    placeTwips(find, 60, 1080, 3995, 660);
    auto *text = new QLineEdit(find);
    text->setObjectName(QStringLiteral("Textfind"));
    text->setToolTip(script.ui(QStringLiteral("输入要查找的经文")));
    placeTwips(text, 120, 180, 1800, 330);
    auto *scope = new ChoiceBox(searchScope, find);
    scope->setObjectName(QStringLiteral("Cbsj"));
    placeTwips(scope, 1980, 180, 900, 330);
    auto *findButton = new QPushButton(script.ui(QStringLiteral("查找")), find);
    findButton->setObjectName(QStringLiteral("Cmdfind"));
    placeTwips(findButton, 2940, 160, 900, 370);
    // Searching arrives with the search window.
    for (QWidget *w : std::initializer_list<QWidget *>{text, scope, findButton})
        w->setEnabled(false);
}

void AudioPanel::disableReading(const QString &tip)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_read, m_autoPlay, m_pause, m_play, m_stop, m_mute, m_volume})
        w->setEnabled(false);
    m_audioFrame->setToolTip(tip);
    m_sound->setToolTip(tip);
}

void AudioPanel::showPauseInFront(bool pauseFront)
{
    m_pause->setVisible(pauseFront);
    m_play->setVisible(!pauseFront);
}

bool AudioPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The mute picture shows its state by its border.
    if (watched == m_mute && event->type() == QEvent::MouseButtonRelease && m_mute->isEnabled()) {
        m_muted = !m_muted;
        m_mute->setFrameStyle(m_muted ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        emit muteToggled(m_muted);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
