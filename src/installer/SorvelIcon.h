#pragma once

#include <QImage>

// Sorvel's icon, drawn in code: an open book under a cross on a deep-blue tile. Used by
// the installer's header band, the installed menu entries and the Debian package.
namespace sorvelicon {

QImage draw(int size);

} // namespace sorvelicon
