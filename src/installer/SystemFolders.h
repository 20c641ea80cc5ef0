#pragma once

#include <QString>

// The folders of this system the installer writes to besides the target: where menu
// entries, desktop shortcuts and the marker file go. Tests build one around a temporary
// home folder.
struct SystemFolders {
    QString home;
    QString desktop; // shortcuts on the desktop
    QString applications; // the user's menu entries
    QString config; // the marker file
    bool administrator = false; // root installs for everyone under /opt

    static SystemFolders detect();
};
