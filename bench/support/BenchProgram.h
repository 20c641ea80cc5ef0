#pragma once

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/Edition.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The program with its main window shown (offscreen), on a fresh copy of the database.
struct BenchProgram {
    QTemporaryDir dir;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<MainWindow> window;

    BenchProgram()
    {
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), dir.filePath(edition::databaseFileName()));
        QFile::setPermissions(dir.filePath(edition::databaseFileName()), QFile::ReadOwner | QFile::WriteOwner);
        services = std::make_unique<AppServices>(dir.path());
        core = std::make_unique<AppCore>(*services);
        window = std::make_unique<MainWindow>(*core);
        window->show();
        QApplication::processEvents();
    }
};
