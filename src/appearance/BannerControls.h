#pragma once

#include <QWidget>

class Banner;
class QCheckBox;
class QPushButton;

// The banner's two controls in the text-format frame: the box Ckbtrue ("显示标注") and
// the button Cmdmend ("修改"). Both only trigger the banner's commands and show their state.
class BannerControls : public QWidget {
    Q_OBJECT

public:
    BannerControls(Banner &banner, QWidget *parent);

    QCheckBox *showBox() const { return m_show; }
    QPushButton *editButton() const { return m_edit; }

signals:
    // A control's handler ran (the keyboard focus goes back to the window).
    void handlerDone();

private:
    QCheckBox *m_show;
    QPushButton *m_edit;
};
