#pragma once

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class KeyDisplay;

// The keystroke display `DbKey`: a small frameless window, not in the task bar, whose
// black picture `Pkey` shows every key's picture (pressed while held) and a red frame
// round each held key. It follows KeyDisplay and repaints only the keys that changed.
// Dragged by its background; a double-click hides it (the keys are still followed).
class KeyDisplayWindow : public QWidget {
    Q_OBJECT

public:
    // Pictures come from `programFolder`/keybt (normal) and keybt2 (pressed); a missing
    // picture leaves its key black. `owner` is the window the display floats above and
    // gets the keyboard focus back.
    KeyDisplayWindow(KeyDisplay &display, const QString &programFolder, QWidget *owner);

    // Keeps the display above an owner that is itself top-most (full screen).
    void setAboveTopMost(bool on);

    static QString pictureFile(const QString &programFolder, int code, bool pressed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void loadPictures(const QString &programFolder);
    void showOrHide(bool shown);
    void repaintKeys(const QList<int> &codes);
    QRect pixelRect(const QRectF &twipsRect) const;

    KeyDisplay &m_display;
    QWidget *m_owner;
    QHash<int, QPixmap> m_normal;
    QHash<int, QPixmap> m_pressed;
    QPoint dragStart;
    bool dragging = false;
};
