#pragma once

#include "display/LabelPainter.h"
#include "display/LetterBox.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class DisplayArea;
class LabelModel;
class QAction;
class SecondScreen;

// Expand: the display area again, on the second screen. Paints the same label model as
// the display area with its own painter, at one uniform scale (the passage is laid out
// for this window while it is shown), plus the pen canvas of the display's letter-boxed
// layout, stretched. F9, Esc and the pop-up item leave the extended desktop. Holds no
// labels; repaints when the model reports a change, or copies the display's picture.
class MirrorWindow : public QWidget {
    Q_OBJECT

public:
    // `exitAction`: mExitF9, shown in the window's pop-up menu.
    MirrorWindow(LabelModel &model, SecondScreen &secondScreen, QAction *exitAction, QWidget *owner = nullptr);
    ~MirrorWindow() override;

    // The display area this window mirrors: while both have the same size and layout box,
    // this window copies the display's picture instead of painting the passage again.
    void copyFrom(DisplayArea *display);

    // Where the layout stands in the window (pixels) and its scale.
    LetterBox layoutBox() const;
    // The canvas copy: the part of the main canvas over the layout, stretched over the
    // layout here, when it is shown.
    void setCanvas(const QImage &image, bool shown);
    const QImage &canvasCopy() const { return m_canvas; }
    bool canvasShown() const { return m_canvasShown; }

signals:
    // F9 or Esc on the mirror.
    void exitRequested();
    // The window system closed it (not a change of mode).
    void closedByWindowSystem();
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool sharing() const;

    LabelModel &m_model;
    SecondScreen &m_secondScreen;
    QAction *m_exitAction;
    LabelPainter m_painter;
    QPointer<DisplayArea> m_display;
    QImage m_canvas;
    bool m_canvasShown = false;
};
