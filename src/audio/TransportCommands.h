#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class Script;
class VerseReader;

// The reading commands: one action per command, shared by the panel's buttons, the
// display's pop-up menu and the keys. Each action owns its state (enabled, checked,
// tooltip); the widgets only show it. The volume, mute and speed live in the reader and
// the actions follow them.
class TransportCommands : public QObject {
    Q_OBJECT

public:
    // `currentGroup` and `currentShown` answer for the current verse group.
    TransportCommands(VerseReader &reader, const Script &script, bool silentEdition, std::function<int()> currentGroup,
        std::function<bool()> currentShown, QObject *parent = nullptr);

    QAction *play; // cmdplay: play, or resume when paused
    QAction *pause; // cmdpause
    QAction *stop; // Cmdstop and the pop-up item `stop`
    QAction *togglePause; // Insert / F12
    QAction *playCurrent; // Ctrl+Enter: the current group from its start
    QAction *volumeUp; // "+"
    QAction *volumeDown; // "-"
    QAction *mute; // Pmute, Del (checked: muted)
    std::array<QAction *, 9> speed {}; // Mspend(0..8), one checked

    int volume() const;
    void setVolume(int volume);
    // The pause button stands in front of the play button while a passage plays.
    bool pauseInFront() const { return m_pauseInFront; }

    // Reading aloud is not available (silent edition, or the player failed): every
    // reading command is disabled; `tip` says why.
    void disableReading(const QString &tip);
    bool readingDisabled() const { return m_disabled; }
    const QString &disabledTip() const { return m_disabledTip; }

signals:
    void pauseInFrontChanged(bool pauseInFront);
    void volumeChanged(int volume);
    void readingDisabledChanged();

private:
    QAction *makeAction(const QString &name, const QString &text, const QString &tip = {});
    void setPauseInFront(bool front);

    VerseReader &m_reader;
    QActionGroup *m_speedGroup;
    bool m_pauseInFront = false;
    bool m_disabled = false;
    QString m_disabledTip;
};
