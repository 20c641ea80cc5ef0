/*
 * Puts a check box and a volume slider for the background music in one row and keeps them in step
 * with BackgroundMusic. A user's change goes to the music object, and its change signals lead back
 * to showState(), which sets both widgets from what it holds.
 */
#include "audio/MusicControls.h"

#include "audio/BackgroundMusic.h"
#include "data/Script.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

MusicControls::MusicControls(BackgroundMusic &music, const Script &script, QWidget *parent)
    : QWidget(parent)
    , Ckmusic(new QCheckBox(script.ui(QStringLiteral("背景音乐")), this))
    , SliBK(new QSlider(Qt::Horizontal, this))
    , m_music(music)
{
    setObjectName(QStringLiteral("musicControls"));
    Ckmusic->setObjectName(QStringLiteral("Ckmusic"));
    SliBK->setObjectName(QStringLiteral("SliBK"));
    SliBK->setRange(0, 100);
    SliBK->setToolTip(script.ui(QStringLiteral("背景音乐音量")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Ckmusic);
    layout->addWidget(SliBK, 1);
    showState();

    connect(Ckmusic, &QCheckBox::clicked, this, [this](bool on) { m_music.setOn(on); });
    // The slider's Click: a drag stores its value when it ends, a key or page step at once.
    connect(SliBK, &QSlider::valueChanged, this, [this](int value) {
        if (!SliBK->isSliderDown())
            m_music.setMusicVolume(value);
    });
    connect(SliBK, &QSlider::sliderReleased, this, [this] { m_music.setMusicVolume(SliBK->value()); });
    connect(&music, &BackgroundMusic::bkMusicOnChanged, this, &MusicControls::showState);
    connect(&music, &BackgroundMusic::musicVolumeChanged, this, &MusicControls::showState);
}

void MusicControls::showState()
{
    // Setting the slider would otherwise emit valueChanged and send the value just read back as a
    // new setting.
    const QSignalBlocker blockBox(Ckmusic);
    const QSignalBlocker blockSlider(SliBK);
    Ckmusic->setChecked(m_music.bkMusicOn());
    // A volume change that arrives during a drag leaves the handle where the user holds it; the
    // release then stores the handle's value.
    if (!SliBK->isSliderDown())
        SliBK->setValue(m_music.musicVolume());
}
