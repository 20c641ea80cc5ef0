#pragma once

#include <QFrame>

class QPushButton;
class QSlider;
class QLabel;
class Script;
class Toggle;
class ToggleBox;
class TransportCommands;

// Panel P3: the reading controls (frame F4), above the quick search (frame Ffind). The
// buttons trigger the reading commands and show their state; nothing is decided here.
class AudioPanel : public QFrame {
    Q_OBJECT

public:
    // The search frame below the reading controls is placed by the window (searchFrameTop).
    AudioPanel(Toggle &autoPlay, TransportCommands &commands, const Script &script, QWidget *parent);
    static constexpr double searchFrameTop = 915;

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
    QWidget *m_audioFrame;
    TransportCommands &m_commands;

    void showReadingDisabled();
    void showPauseInFront(bool pauseFront);
};
