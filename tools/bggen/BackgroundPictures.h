#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The background pictures shipped in the program folder's "背景图": quiet gradients
// that keep light or dark verse text readable, drawn by the program's own tool.
namespace backgroundpictures {

struct Picture {
    QString fileName;
    QImage image;
};

std::vector<Picture> drawAll(QSize size = { 1920, 1080 });

} // namespace backgroundpictures
