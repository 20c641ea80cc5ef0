#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "support/TestWatchdog.h"

// Every test binary gets a QApplication so widget, font and multimedia tests can run
// under the offscreen platform.
int main(int argc, char **argv)
{
    // Unbuffered, so a run that is stopped from outside still shows the test it was in.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest once appended; the slowest single test here takes well under a minute.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(std::chrono::seconds(240)));
    return RUN_ALL_TESTS();
}
