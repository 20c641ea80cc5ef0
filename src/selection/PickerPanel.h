#pragma once

#include <QFont>
#include <QPointF>
#include <QWidget>

class PickerController;

// The picker panel PJy: one painted widget for the book list and its nested chapter,
// verse and last-verse columns. It paints the controller's geometry and forwards pointer
// and Esc events to it; it sits at the top-left corner of its parent (the main window,
// whose top-left is the display area's) and shrinks with a window too low for it.
class PickerPanel : public QWidget {
    Q_OBJECT

public:
    PickerPanel(PickerController &controller, const QFont &font, QWidget *parent);

    // Pixels per twip on screen, including the shrink for a low window.
    double pixelsPerTwip() const { return m_pixelsPerTwip; }
    QPointF toTwips(QPointF pixels) const { return pixels / m_pixelsPerTwip; }
    QRectF toPixels(const QRectF &twips) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followScale();
    void followLayout();
    void followVisibility(bool visible);
    template <typename Action> void guarded(Action action);

    PickerController &m_controller;
    QFont m_baseFont;
    QFont m_font;
    double m_pixelsPerTwip = 1;
    QPointF m_pressTwips;
    bool m_pressed = false;
};
