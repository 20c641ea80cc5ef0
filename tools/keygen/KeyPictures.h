#pragma once

#include <QImage>

struct KeyCap;

// The pictures of the on-screen keyboard's keys: a key cap with its legend, raised
// (normal) or pushed down and lit (pressed).
namespace keypictures {

// Pixels per twip of the pictures: twice a 96-dpi screen, so they stay sharp when the
// display is scaled up.
constexpr double pixelsPerTwip = 2.0 / 15.0;

QImage draw(const KeyCap &key, bool pressed);

} // namespace keypictures
