#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class PenCanvas;

// The view of penbk: a child laid over the display area with the display area's size. It
// paints the canvas image and the stroke preview and hands pointer events to the canvas.
// It is hidden while the canvas is, so the display area below gets the pointer then.
class CanvasOverlay : public QWidget {
    Q_OBJECT

public:
    // imageFolder: the program folder's "image" sub-folder with the pointer pictures.
    CanvasOverlay(PenCanvas &canvas, QWidget *displayArea, const QString &imageFolder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void followDisplayArea();
    void followState();
    void updateCursor();

    PenCanvas &m_canvas;
    QString m_imageFolder;
    QString m_cursorName;
    QHash<QString, QCursor> m_cursors;
};
