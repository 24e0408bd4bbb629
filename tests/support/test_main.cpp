#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    tovra::test::isolateTestFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
