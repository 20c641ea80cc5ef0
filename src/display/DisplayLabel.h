#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

// Which array of the display a label belongs to.
enum class LabelKind { None, Title, Line, Number, Banner };

// One auto-sized, transparent label of the display area, as a plain record. Positions and
// sizes are twips in display-area coordinates; width and height are measured from the
// font when the layout sets the caption. Colours are QColor; the settings record keeps
// OLE values (0x00BBGGRR) and converts them where it reads and writes them.
struct DisplayLabel {
    QString caption;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString fontFamily;
    double pointSize = 12;
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool visible = false;

    double bottom() const { return top + height; }
    QRectF rect() const { return { left, top, width, height }; }
};

// A label of the model, by array and index.
struct LabelRef {
    LabelKind kind = LabelKind::None;
    int index = 0;

    bool isLabel() const { return kind != LabelKind::None; }
    friend bool operator==(const LabelRef &, const LabelRef &) = default;
};
