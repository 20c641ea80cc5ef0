#pragma once

#include "installer/EditionNames.h"
#include "installer/SystemFolders.h"

#include <QString>

// What the wizard's pages share while it runs: read at start-up, filled in page by page.
struct InstallerState {
    QString sourceDir;
    EditionNames names;
    SystemFolders folders;
    QString productTitle;
    int requiredMB = 50;
    QString targetDir; // empty until the target page sets it
    QString userName; // kept while the wizard runs, stored nowhere
    QString churchName;

    // Reads the distribution in `sourceDir`.
    static InstallerState load(const QString &sourceDir, const EditionNames &names, const SystemFolders &folders);
};
