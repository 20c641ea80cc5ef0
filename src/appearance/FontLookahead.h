#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class ChoiceList;

// Which verse font the operator is about to choose, so that the display can prepare the
// passage in it: the entry the pointer or the arrow keys rest on in the open list, and
// after a step through the list (Ctrl+S / Ctrl+D, an arrow key on the closed box) the next
// entry the same way. Told once the operator has rested there for `rest`.
class FontLookahead : public QObject {
public:
    using Prepare = std::function<void(const QString &family)>;

    static constexpr int rest = 60; // ms

    FontLookahead(ChoiceList &fonts, Prepare prepare, QObject *parent = nullptr);

private:
    void expect(int index);

    ChoiceList &m_fonts;
    Prepare m_prepare;
    QTimer m_rest;
    int m_expected = -1;
    int m_shown = -1;
    int m_step = 0; // the last change of index, while a choice may follow it
};
