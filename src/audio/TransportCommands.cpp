/*
 * Creates the reading commands as actions and wires them both ways to VerseReader. A triggered
 * action calls the reader, and the reader's signals then set the enabled and checked states, so a
 * change made elsewhere shows up here as well. Disabling lasts for the object's lifetime: nothing
 * here clears the flag, and the stop action, which the reader switches during playback, is checked
 * against it.
 */
#include "audio/TransportCommands.h"

#include "audio/VerseReader.h"
#include "data/Script.h"

#include <QAction>
#include <QActionGroup>

TransportCommands::TransportCommands(VerseReader &reader, const Script &script, bool silentEdition,
    std::function<int()> currentGroup, std::function<bool()> currentShown, QObject *parent)
    : QObject(parent)
    , m_reader(reader)
{
    play = makeAction(
        QStringLiteral("cmdplay"), script.ui(QStringLiteral("播放")), script.ui(QStringLiteral("播放_Ctrl+Enter")));
    pause = makeAction(
        QStringLiteral("cmdpause"), script.ui(QStringLiteral("暂停")), script.ui(QStringLiteral("暂停_Insert")));
    stop = makeAction(
        QStringLiteral("stop"), script.ui(QStringLiteral("停止播放_End")), script.ui(QStringLiteral("停止_End")));
    togglePause = makeAction(QStringLiteral("togglePause"), script.ui(QStringLiteral("暂停/继续")),
        script.ui(QStringLiteral("暂停_Insert")));
    playCurrent = makeAction(
        QStringLiteral("playCurrent"), script.ui(QStringLiteral("播放")), script.ui(QStringLiteral("播放_Ctrl+Enter")));
    volumeUp = makeAction(
        QStringLiteral("volumeUp"), script.ui(QStringLiteral("音量加大")), script.ui(QStringLiteral("音量大小_+ -")));
    volumeDown = makeAction(
        QStringLiteral("volumeDown"), script.ui(QStringLiteral("音量减小")), script.ui(QStringLiteral("音量大小_+ -")));
    mute
        = makeAction(QStringLiteral("Pmute"), script.ui(QStringLiteral("静音")), script.ui(QStringLiteral("静音_Del")));
    mute->setCheckable(true);
    stop->setEnabled(false); // until a recording plays

    // The group is exclusive by default, so checking one speed unchecks the previous one.
    m_speedGroup = new QActionGroup(this);
    // A caption's position is the index handed to setSpeed(), so this order has to match the
    // reader's table of rates.
    const char *captions[] = { "0.60X", "0.70X", "0.80X", "0.90X", "正常", "1.12X", "1.30X", "1.50X", "1.80X" };
    for (int i = 0; i < int(speed.size()); ++i) {
        QAction *rate = makeAction(QStringLiteral("Mspend%1").arg(i), script.ui(QString::fromUtf8(captions[i])));
        rate->setCheckable(true);
        rate->setChecked(i == reader.speedIndex());
        m_speedGroup->addAction(rate);
        speed[i] = rate;
        connect(rate, &QAction::triggered, this, [this, i] { m_reader.setSpeed(i); });
    }

    // The current group is asked for at each trigger, not once here, because it can change between
    // commands.
    connect(play, &QAction::triggered, this, [this, currentGroup] { m_reader.playCommand(currentGroup()); });
    connect(pause, &QAction::triggered, this, [this] { m_reader.pauseCommand(); });
    connect(stop, &QAction::triggered, this, [this] { m_reader.stopCommand(); });
    connect(togglePause, &QAction::triggered, this, [this] { m_reader.togglePause(); });
    connect(playCurrent, &QAction::triggered, this, [this, currentGroup, currentShown] {
        // Unlike the button, the key never resumes and only plays a passage that is shown.
        if (!currentShown())
            return;
        // playCommand() resumes a paused recording. Closing the player first takes it out of the
        // paused state, so the passage starts from its beginning.
        if (m_reader.playState() == MediaPlayer::Paused)
            m_reader.closePlayer();
        m_reader.playCommand(currentGroup());
    });
    // The reader clamps to 0..100 and ignores an unchanged value, so a step up at 100 does
    // nothing.
    connect(volumeUp, &QAction::triggered, this, [this] { setVolume(volume() + 1); });
    connect(volumeDown, &QAction::triggered, this, [this] { setVolume(volume() - 1); });
    // This and the muteChanged connection below form a loop that ends by itself: setMute() returns
    // early when the value is the same, and setChecked() emits toggled only on a change.
    connect(mute, &QAction::toggled, this, [this](bool on) { m_reader.setMute(on); });

    connect(&reader, &VerseReader::pauseInFront, this, &TransportCommands::setPauseInFront);
    // Without the flag, a reader signal could switch the stop command on again after reading was
    // disabled.
    connect(&reader, &VerseReader::stopEnabled, this, [this](bool on) { stop->setEnabled(on && !m_disabled); });
    // setChecked() does not emit triggered, so showing the reader's speed does not set it a second
    // time.
    connect(&reader, &VerseReader::speedChanged, this, [this](int i) { speed[i]->setChecked(true); });
    connect(&reader, &VerseReader::volumeChanged, this, &TransportCommands::volumeChanged);
    connect(&reader, &VerseReader::muteChanged, mute, &QAction::setChecked);

    // This comes last because disableReading() touches every action, and they must all exist by
    // then. Its signal is emitted before a caller can connect to it, so a new owner has to ask
    // readingDisabled().
    if (silentEdition) {
        disableReading(script.ui(QStringLiteral("您好！无声版不支持语音播放。")));
        // Nothing is ever read at another speed.
        for (QAction *rate : speed)
            rate->setEnabled(false);
    }
}

QAction *TransportCommands::makeAction(const QString &name, const QString &text, const QString &tip)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    return action;
}

int TransportCommands::volume() const
{
    return m_reader.volume();
}

void TransportCommands::setVolume(int volume)
{
    m_reader.setVolume(volume);
}

void TransportCommands::setPauseInFront(bool front)
{
    // The reader may report the same state several times, for example false on the stop command
    // and again when the player stops; listeners hear only real changes.
    if (front == m_pauseInFront)
        return;
    m_pauseInFront = front;
    emit pauseInFrontChanged(front);
}

void TransportCommands::disableReading(const QString &tip)
{
    // The flag and the tip are set before the signal, so a listener that reads them finds both up
    // to date.
    m_disabled = true;
    m_disabledTip = tip;
    for (QAction *action : { play, pause, stop, togglePause, playCurrent, volumeUp, volumeDown, mute })
        action->setEnabled(false);
    for (QAction *rate : speed)
        rate->setEnabled(false);
    emit readingDisabledChanged();
}
