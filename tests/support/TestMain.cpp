#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication so widget, font and multimedia tests can run
// under the offscreen platform.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
