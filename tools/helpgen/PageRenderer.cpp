/*
 * Paints a page from top to bottom onto one fixed-size picture: heading band, body, footer. The
 * body's HTML is laid out by a text document and measured before it is drawn; if it is too tall
 * the page is refused instead of being cut off. The layout constants below fix the space between
 * band and footer, and the caller receives the picture only when everything has been drawn.
 */
#include "PageRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr int side = 64;
constexpr int bandTop = 70;
constexpr int bandHeight = 96;
// The body starts at 70 + 96 + 24 = 190.
constexpr int bodyTop = bandTop + bandHeight + 24;
constexpr int footerTop = 1000;

const char *styleSheet = R"(
body { font-size: 24px; color: #202020; }
p { margin-top: 0px; margin-bottom: 10px; line-height: 125%; }
h2 { font-size: 27px; color: #7a3b12; margin-top: 8px; margin-bottom: 6px; }
ul { margin-top: 0px; margin-bottom: 8px; margin-left: -10px; }
li { margin-bottom: 3px; line-height: 122%; }
table.grid { border-color: #d8c3a5; border-style: solid; border-collapse: collapse; margin-top: 2px; margin-bottom: 10px; }
th { background-color: #f3e3cf; font-size: 20px; text-align: left; }
td { font-size: 20px; }
)";

} // namespace

PageRenderer::PageRenderer(QString fontFamily)
    : m_family(std::move(fontFamily))
{
}

// Both pointers must be valid. On failure only the error is set and the caller's image is left as
// it was.
bool PageRenderer::render(const manualmarkup::Page &page, const QString &topic, int number, int pageCount,
    QImage *image, QString *error) const
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0xFD, 0xF7));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Heading band: the topic on the left, the page's own title beside it.
    const QRect band(side - 16, bandTop, width - 2 * (side - 16), bandHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8C, 0x45, 0x16));
    painter.drawRoundedRect(band, 14, 14);
    QFont topicFont(m_family);
    topicFont.setPixelSize(26);
    painter.setFont(topicFont);
    painter.setPen(QColor(0xFF, 0xE8, 0xC8));
    const QRect topicRect = band.adjusted(24, 0, -24, 0);
    // The topic is named when the page's title says something else.
    const QString shownTopic = page.title == topic ? QString() : topic;
    painter.drawText(topicRect, Qt::AlignLeft | Qt::AlignVCenter, shownTopic);
    QFont titleFont(m_family);
    titleFont.setPixelSize(38);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    // The title starts 28 pixels after the measured topic, or at the left edge of the band when no
    // topic is shown. The width has to be measured with the topic's font, not the title's.
    const int topicWidth = shownTopic.isEmpty() ? 0 : QFontMetrics(topicFont).horizontalAdvance(shownTopic) + 28;
    painter.drawText(topicRect.adjusted(topicWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, page.title);

    // Body.
    QTextDocument document;
    QFont bodyFont(m_family);
    bodyFont.setPixelSize(24);
    document.setDefaultFont(bodyFont);
    // The style sheet must be in place before setHtml(), because Qt applies it while parsing; set
    // later, it would not affect this page.
    document.setDefaultStyleSheet(QString::fromUtf8(styleSheet));
    document.setDocumentMargin(0);
    document.setHtml(QStringLiteral("<html><body>%1</body></html>").arg(page.html));
    const int bodyWidth = width - 2 * side;
    // The wrapping width decides the height, so it is set before the size is measured.
    document.setTextWidth(bodyWidth);
    // This leaves 1000 - 16 - 190 = 794 pixels. A body 1000 pixels high is refused as 206 too
    // long.
    const int room = footerTop - 16 - bodyTop;
    if (document.size().height() > room) {
        *error = QStringLiteral("page %1 is %2 px too long").arg(number).arg(int(document.size().height()) - room);
        return false;
    }
    // The document draws from its own (0, 0), so the painter is moved to the body's corner and put
    // back afterwards, since the footer uses page coordinates.
    painter.translate(side, bodyTop);
    document.drawContents(&painter, QRectF(0, 0, bodyWidth, room));
    painter.resetTransform();

    // Footer.
    painter.setPen(QColor(0xB0, 0x89, 0x68));
    painter.drawLine(side, footerTop, width - side, footerTop);
    QFont footerFont(m_family);
    footerFont.setPixelSize(22);
    painter.setFont(footerFont);
    painter.setPen(QColor(0x70, 0x60, 0x50));
    const QRect footer(side, footerTop + 6, width - 2 * side, 34);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sorvel 使用说明"));
    painter.drawText(
        footer, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页 / 共 %2 页").arg(number).arg(pageCount));
    // Painting ends before the picture is handed over, so no painter is still active on the image
    // being copied.
    painter.end();
    *image = picture;
    return true;
}
