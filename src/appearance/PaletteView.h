#pragma once

#include <QFrame>

class QPushButton;
class Script;
class TextStyle;

// The colour palette Pcl: 48 swatches, "其它颜色", "使用背景图片" and "关闭". It shows
// while the style's palette is open, directly above the button that opened it.
class PaletteView : public QFrame {
    Q_OBJECT

public:
    PaletteView(TextStyle &style, const Script &script, QWidget *parent);

    // Where the next opening places the palette: its bottom-left at the anchor's top-left.
    void setAnchor(QWidget *anchor) { m_anchor = anchor; }
    QPushButton *swatch(int index) const { return m_swatches[index]; }
    QPushButton *otherColorButton() const { return m_other; }
    QPushButton *pictureButton() const { return m_picture; }

signals:
    // "使用背景图片": the picture chooser should open.
    void pictureChooserRequested();

private:
    void open();

    TextStyle &m_style;
    QWidget *m_anchor = nullptr;
    QPushButton *m_swatches[48] {};
    QPushButton *m_other = nullptr;
    QPushButton *m_picture = nullptr;
};
