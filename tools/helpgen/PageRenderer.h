#pragma once

#include "ManualMarkup.h"

#include <QImage>
#include <QString>

// Paints one manual page: a heading band with the topic and the page's title, the body
// laid out by Qt's text engine in the program's Chinese font, and the page number.
// The help window stretches the picture into a 7290 x 8100 twip frame that hides a
// strip at the top and bottom, so nothing is drawn there.
class PageRenderer {
public:
    static constexpr int width = 972;
    static constexpr int height = 1080;

    explicit PageRenderer(QString fontFamily);

    // False (with `error` set) when the body does not fit on the page.
    bool render(const manualmarkup::Page &page, const QString &topic, int number, int pageCount, QImage *image,
        QString *error) const;

private:
    QString m_family;
};
