/*
 * Builds a temporary program folder and starts the program on it, each layer made from the one
 * before: folder, services, core, window.
 */
#pragma once

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/Edition.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The running program over a fresh copy of the built database, its main window shown
// (offscreen); `extraFolders` of the built program folder are copied along.
struct BenchProgram {
    // Declared first and so destroyed last: the folder is removed after the window, core and
    // services are gone.
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<MainWindow> window;

    explicit BenchProgram(const QStringList &extraFolders = {})
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(edition::databaseFileName()));
        // QFile::copy keeps the source's permissions, so a read-only source would leave a copy
        // that cannot be written.
        QFile::setPermissions(dir.filePath(edition::databaseFileName()), QFile::ReadOwner | QFile::WriteOwner);
        const QDir built(QStringLiteral(SORVEL_PROGRAM_DIR));
        for (const QString &sub : extraFolders) {
            QDir(dir.path()).mkpath(sub);
            for (const QString &name : QDir(built.filePath(sub)).entryList(QDir::Files))
                QFile::copy(built.filePath(sub + QLatin1Char('/') + name), dir.filePath(sub + QLatin1Char('/') + name));
        }
        services = std::make_unique<AppServices>(dir.path());
        core = std::make_unique<AppCore>(*services);
        window = std::make_unique<MainWindow>(*core);
        window->show();
        // Handles the events show() has queued.
        QApplication::processEvents();
    }
};
