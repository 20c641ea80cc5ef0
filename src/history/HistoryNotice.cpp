/*
 * Shows a text centred over a given area and hides it when a single-shot timer runs out; a further
 * notice restarts the full second.
 */
#include "history/HistoryNotice.h"

HistoryNotice::HistoryNotice(QWidget *displayArea)
    : QLabel(displayArea)
{
    setObjectName(QStringLiteral("LPend"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    Tdownend.setSingleShot(true);
    Tdownend.setInterval(1000);
    connect(&Tdownend, &QTimer::timeout, this, &QLabel::hide);
}

void HistoryNotice::showNotice(const QString &text, const QFont &font, const QColor &color, const QRect &textArea)
{
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
    setText(text);
    // The label needs its final size before move(), which centres it by that size.
    adjustSize();
    move(textArea.left() + (textArea.width() - width()) / 2, textArea.top() + (textArea.height() - height()) / 2);
    raise();
    show();
    Tdownend.start();
}
