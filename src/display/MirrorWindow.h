#pragma once

#include "display/LabelPainter.h"

#include <QImage>
#include <QWidget>

class LabelModel;
class QAction;
class SecondScreen;

// Expand: the display area again, on the second screen. Paints the same label model as
// the display area with its own painter, scaled by the second screen's ratios, plus a
// stretched copy of the pen canvas. F9, Esc and the pop-up item leave the extended
// desktop. Holds no labels; repaints when the model reports a change.
class MirrorWindow : public QWidget {
    Q_OBJECT

public:
    // `exitAction`: mExitF9, shown in the window's pop-up menu.
    MirrorWindow(LabelModel &model, SecondScreen &secondScreen, QAction *exitAction, QWidget *owner = nullptr);

    // The canvas copy: the main canvas's picture, stretched, when it is shown.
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
    LabelModel &m_model;
    SecondScreen &m_secondScreen;
    QAction *m_exitAction;
    LabelPainter m_painter;
    QImage m_canvas;
    bool m_canvasShown = false;
};
