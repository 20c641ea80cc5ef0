#pragma once

#include <QListWidget>

class PassageHistory;

// Lstory: the captions of the history in the middle of the display area, shown while
// F4 is held. A click recalls the entry and hides the list.
class HistoryList : public QListWidget {
    Q_OBJECT

public:
    HistoryList(PassageHistory &history, QWidget *displayArea);

    // F4 pressed: fills and centres the list; false when the history is empty or the
    // list is already shown.
    bool showList();
    // F4 released.
    void hideList() { hide(); }

private:
    PassageHistory &m_history;
};
