// Entry point of the SWORD module: the program asks it for the installed translations.
#include "platform/SwordModules.h"

extern "C" Q_DECL_EXPORT BibleModules *sorvelOpenBibleModules(const QStringList *folders)
{
    return new SwordModules(folders ? *folders : QStringList());
}
