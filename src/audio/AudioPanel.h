#pragma once

#include <QFrame>

class QPushButton;
class QSlider;
class QLabel;
class QLineEdit;
class Script;
class Toggle;
class ToggleBox;
class ChoiceList;

// Panel P3: the reading controls (frame F4) and the search line (frame Ffind).
class AudioPanel : public QFrame
{
    Q_OBJECT

public:
    AudioPanel(Toggle &autoPlay, ChoiceList &searchScope, const Script &script, QWidget *parent);

    // Reading aloud is not available (silent edition, or the player failed): every
    // reading control is disabled and the tooltip says why.
    void disableReading(const QString &tip);
    // The pause button in front while a passage plays, else the play button.
    void showPauseInFront(bool pauseFront);

signals:
    void muteToggled(bool mute);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:

    ToggleBox *autoPlayBox() const { return m_autoPlay; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *readButton() const { return m_read; }
    QSlider *volumeSlider() const { return m_volume; }
    QLabel *muteButton() const { return m_mute; }

private:
    ToggleBox *m_autoPlay;
    QPushButton *m_play;
    QPushButton *m_pause;
    QPushButton *m_stop;
    QPushButton *m_read;
    QSlider *m_volume;
    QLabel *m_mute;
    QLabel *m_sound;
    bool m_muted = false;
    QWidget *m_audioFrame;
};
