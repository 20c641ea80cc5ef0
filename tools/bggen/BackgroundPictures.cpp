/*
 * Paints five backdrops in memory, one function per picture, and collects them with their file
 * names in a list for the caller to save. Each painter starts from the same vertical two-colour
 * gradient and lays translucent shapes over it, so the base colours keep the text contrast. The
 * random-looking details come from generators with fixed seeds local to their painter, so the
 * painters share no state and can be called in any order.
 */
#include "BackgroundPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace backgroundpictures {

namespace {

QImage gradient(QSize size, const QColor &top, const QColor &bottom)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

// Deep blue with a soft glow at the upper left.
QImage deepBlue(QSize size)
{
    QImage image = gradient(size, QColor(10, 24, 70), QColor(2, 6, 24));
    QPainter p(&image);
    // The centre and radius scale with the width and height: at 1920 x 1080 the glow sits at (384,
    // 108) and fades out 1152 pixels away. Both stops share one colour and differ only in opacity,
    // so no grey ring appears.
    QRadialGradient glow(size.width() * 0.2, size.height() * 0.1, size.width() * 0.6);
    glow.setColorAt(0, QColor(70, 110, 190, 110));
    glow.setColorAt(1, QColor(70, 110, 190, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// Morning light: warm dawn colours with rays from the bottom centre.
QImage morningLight(QSize size)
{
    QImage image = gradient(size, QColor(60, 30, 60), QColor(200, 110, 50));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF source(size.width() / 2.0, size.height() * 1.1);
    for (int ray = 0; ray < 18; ++ray) {
        // The 18 rays fan from 0.1 pi (18 degrees, leaning left) to 0.9 pi (162 degrees, leaning
        // right). Each beam is 0.04 radians wide and the next starts about 0.148 further on, so
        // dark gaps remain between them. The sine is negated because y grows downwards.
        const double angle = M_PI * (0.1 + 0.8 * ray / 17.0);
        const double reach = size.width() * 1.5;
        QPolygonF beam;
        beam << source << source + QPointF(-std::cos(angle - 0.02) * reach, -std::sin(angle - 0.02) * reach)
             << source + QPointF(-std::cos(angle + 0.02) * reach, -std::sin(angle + 0.02) * reach);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 160, 18));
        p.drawPolygon(beam);
    }
    return image;
}

// Parchment: a pale warm paper for dark text, with faint fibres.
QImage parchment(QSize size)
{
    QImage image = gradient(size, QColor(245, 234, 205), QColor(226, 208, 168));
    QPainter p(&image);
    quint32 seed = 12345;
    // A linear congruential generator that relies on quint32 wrapping. The upper 24 bits divided
    // by 2^24 give a value from 0 up to but not including 1. Adding or dropping a call shifts
    // every later fibre.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 2500; ++i) {
        const QPointF a(next() * size.width(), next() * size.height());
        const QPointF b = a + QPointF((next() - 0.5) * 80, (next() - 0.5) * 12);
        p.setPen(QPen(QColor(150, 120, 70, 14 + int(next() * 14)), 1));
        p.drawLine(a, b);
    }
    // The centre stays clear up to 0.6 of the radius, 864 pixels at the default size. A corner
    // lies about 1101 pixels out, so the browning reaches an opacity of roughly 37 there, not the
    // full 90.
    QRadialGradient edge(size.width() / 2.0, size.height() / 2.0, size.width() * 0.75);
    edge.setColorAt(0.6, QColor(120, 80, 30, 0));
    edge.setColorAt(1, QColor(120, 80, 30, 90));
    p.fillRect(image.rect(), edge);
    return image;
}

// Night sky: near-black with faint stars.
QImage nightSky(QSize size)
{
    QImage image = gradient(size, QColor(4, 8, 20), QColor(16, 22, 40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    quint32 seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 600; ++i) {
        const double r = 0.5 + next() * 1.5;
        // Opacity runs from 40 to 159, which keeps even the strongest star translucent.
        p.setBrush(QColor(255, 255, 240, 40 + int(next() * 120)));
        p.drawEllipse(QPointF(next() * size.width(), next() * size.height()), r, r);
    }
    return image;
}

// Olive green fading into deep forest green.
QImage olive(QSize size)
{
    QImage image = gradient(size, QColor(40, 60, 30), QColor(8, 24, 12));
    QPainter p(&image);
    QRadialGradient glow(size.width() * 0.8, size.height() * 0.2, size.width() * 0.5);
    glow.setColorAt(0, QColor(150, 170, 90, 70));
    glow.setColorAt(1, QColor(150, 170, 90, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

} // namespace

std::vector<Picture> drawAll(QSize size)
{
    return {
        { QStringLiteral("深蓝.jpg"), deepBlue(size) },
        { QStringLiteral("晨光.jpg"), morningLight(size) },
        { QStringLiteral("羊皮纸.jpg"), parchment(size) },
        { QStringLiteral("星空.jpg"), nightSky(size) },
        { QStringLiteral("橄榄绿.jpg"), olive(size) },
    };
}

} // namespace backgroundpictures
