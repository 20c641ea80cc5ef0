#pragma once

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "support/TempProgramFolder.h"

#include <QTest>

#include <gtest/gtest.h>

// The real main window of a running program on a copy of the database, shown.
struct RunningWindow {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    MainWindow window { core };

    RunningWindow()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};
