#pragma once

#include <QWidget>

class BackgroundMusic;
class QCheckBox;
class QSlider;
class Script;

// The background music's two controls: the check box `Ckmusic` and the slider `SliBK`
// (percent of the verse volume). They show what BackgroundMusic holds and hand a click
// to it, which stores it at once.
class MusicControls : public QWidget {
    Q_OBJECT

public:
    MusicControls(BackgroundMusic &music, const Script &script, QWidget *parent = nullptr);

    QCheckBox *Ckmusic;
    QSlider *SliBK;

private:
    void showState();

    BackgroundMusic &m_music;
};
