#pragma once

#include <QColor>

// How the verse being read (or chosen by hand) is painted.
struct HighlightStyle {
    QColor normalColor = Qt::black; // the verse-text colour
    QColor lrcColor = Qt::red; // the reading-highlight colour
    bool italic = false; // CkLrc1
    bool underline = false; // CkLrc2
};
