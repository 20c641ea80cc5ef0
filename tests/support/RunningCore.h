#pragma once

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "platform/FontCatalog.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <memory>

// A running program's core without a window, on a copy of the database, its display at
// the start-up size; `traditional` starts it in traditional characters.
struct RunningCore {
    TempProgramFolder folder;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;

    explicit RunningCore(bool traditional = false)
    {
        if (traditional) {
            SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
            db.exec(QStringLiteral("UPDATE save SET ft = -1"));
        }
        services = std::make_unique<AppServices>(folder.path());
        core = std::make_unique<AppCore>(*services);
        core->restore(fontcatalog::chineseFamilies());
        core->passage().setDisplaySize(6400, 4800, 6400, 4800);
    }
};
