#pragma once

#include <QLabel>
#include <QTimer>

// LPend: the notice of a double page-key press ("上一处经文", "已经到最前位置", …),
// centred in the text area for one second.
class HistoryNotice : public QLabel {
    Q_OBJECT

public:
    explicit HistoryNotice(QWidget *displayArea);

    // `textArea` in the display area's pixels; `font` is the title font at the verse size,
    // `color` the colour of the text on the display.
    void showNotice(const QString &text, const QFont &font, const QColor &color, const QRect &textArea);
    // A page key was released.
    void hideNotice() { hide(); }

private:
    QTimer Tdownend;
};
