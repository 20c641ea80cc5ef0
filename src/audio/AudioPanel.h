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
class TransportCommands;

// Panel P3: the reading controls (frame F4) and the search line (frame Ffind). The
// buttons trigger the reading commands and show their state; nothing is decided here.
class AudioPanel : public QFrame {
    Q_OBJECT

public:
    AudioPanel(
        Toggle &autoPlay, TransportCommands &commands, ChoiceList &searchScope, const Script &script, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    ToggleBox *autoPlayBox() const { return m_autoPlay; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *readButton() const { return m_read; }
    QLineEdit *searchText() const { return m_findText; }
    QPushButton *findButton() const { return m_findButton; }
    QSlider *volumeSlider() const { return m_volume; }
    QLabel *muteButton() const { return m_mute; }

private:
    ToggleBox *m_autoPlay;
    QPushButton *m_play;
    QPushButton *m_pause;
    QPushButton *m_stop;
    QPushButton *m_read;
    QLineEdit *m_findText;
    QPushButton *m_findButton;
    QSlider *m_volume;
    QLabel *m_mute;
    QLabel *m_sound;
    QWidget *m_audioFrame;
    TransportCommands &m_commands;

    void showReadingDisabled();
    void showPauseInFront(bool pauseFront);
};
