#include "ProbeReport.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

// The reference: a plain Qt Widgets window of the same size with nothing in it.
class BareWindow : public QWidget {
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            QMetaObject::invokeMethod(
                this, [] { reportShownAndQuit(); }, Qt::QueuedConnection);
        }
        return QWidget::event(event);
    }

private:
    bool m_reported = false;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(690, 436);
    window.show();
    return QApplication::exec();
}
