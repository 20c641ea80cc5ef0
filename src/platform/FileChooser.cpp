/*
 * Picks a file from one of three sources, tried in order: an answer set beforehand, a cancel on
 * the offscreen platform, or Qt's file dialog.
 */
#include "platform/FileChooser.h"

#include <QFileDialog>
#include <QGuiApplication>

#include <optional>

namespace filechooser {

namespace {

// Being optional, it tells a preset empty path, which cancels, from no preset. One call uses it
// up.
std::optional<QString> g_next;

} // namespace

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (g_next) {
        const QString path = *g_next;
        g_next.reset();
        return path;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

void setNextFile(const QString &path)
{
    g_next = path;
}

} // namespace filechooser
