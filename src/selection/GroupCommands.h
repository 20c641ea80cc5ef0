#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class Script;
class VerseGroups;

// The verse groups' commands: make group g current (a click on its number, Ctrl+1..4)
// and show or hide it (its show box). The show actions stay checked exactly when the
// group's show box is. `Mclear` names what it does next: "不显示经文" while a passage is
// shown, else "显示当前经文", enabled while the current group has a first verse.
class GroupCommands : public QObject {
    Q_OBJECT

public:
    // `passageShown`: a passage is on the display (at least one title).
    GroupCommands(
        VerseGroups &groups, const Script &script, std::function<bool()> passageShown, QObject *parent = nullptr);

    std::array<QAction *, 4> makeCurrent {};
    std::array<QAction *, 4> showGroup {};
    QAction *hideAll; // Ctrl+0: every show box unchecked
    QAction *clearDisplay; // Mclear: hide the shown passage, or show the current group alone

    // The passage on the display changed: Mclear follows.
    void passageChanged() { follow(); }

private:
    void follow();

    VerseGroups &m_groups;
    const Script &m_script;
    std::function<bool()> m_passageShown;
};
