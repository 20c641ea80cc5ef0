/*
 * Fills the wizard's shared state from the given arguments and the distribution folder, leaving
 * target folder, user and church empty for the pages.
 */
#include "installer/InstallerState.h"

#include "installer/Distribution.h"

InstallerState InstallerState::load(const QString &sourceDir, const EditionNames &names, const SystemFolders &folders)
{
    InstallerState state;
    state.sourceDir = sourceDir;
    state.names = names;
    state.folders = folders;
    const Distribution distribution(sourceDir, names);
    state.productTitle = distribution.productTitle();
    state.requiredMB = distribution.requiredMB();
    return state;
}
