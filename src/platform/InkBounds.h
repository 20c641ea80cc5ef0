#pragma once

#include <QRect>

#include <algorithm>

// The smallest rectangle holding every pixel with ink (a value other than zero) of a
// picture `width` pixels wide and `rows` high, where `row(y)` gives row y's first pixel.
// Null when there is no ink.
template <typename Pixel, typename Row> QRect inkBounds(int width, int rows, Row row)
{
    int left = width;
    int right = -1;
    int top = rows;
    int bottom = -1;
    for (int y = 0; y < rows; ++y) {
        const Pixel *line = row(y);
        int x = 0;
        while (x < width && line[x] == 0)
            ++x;
        if (x == width)
            continue;
        int last = width - 1;
        while (line[last] == 0)
            --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
