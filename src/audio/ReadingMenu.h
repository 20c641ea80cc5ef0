#pragma once

#include <QMenu>

class ContinuousReading;
class Script;

// The reading menu `ReadJW`: the four verse groups and the stored places, as the
// reading prepared them.
class ReadingMenu : public QMenu {
    Q_OBJECT

public:
    ReadingMenu(ContinuousReading &reading, const Script &script, QWidget *parent);
};
