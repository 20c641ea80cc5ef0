/*
 * Finds a factory function in a shared library in the program folder and returns the object it
 * builds.
 */
#include "platform/SwordLibrary.h"

#include <QDir>
#include <QLibrary>

namespace swordlibrary {

namespace {

using Factory = BibleModules *(*)(const QStringList *);

} // namespace

QString moduleName()
{
    return QStringLiteral("sorvelsword");
}

std::unique_ptr<BibleModules> open(const QString &programFolder, const QStringList &moduleFolders, QString *error)
{
    QLibrary module(QDir(programFolder).filePath(moduleName()));
    // resolve() loads the library on demand, so a missing file and a missing symbol both end in a
    // null factory.
    auto factory = reinterpret_cast<Factory>(module.resolve("sorvelOpenBibleModules"));
    if (!factory) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    // The module stays loaded for the rest of the run.
    return std::unique_ptr<BibleModules>(factory(&moduleFolders));
}

} // namespace swordlibrary
