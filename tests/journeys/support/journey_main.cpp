#include "core/freed_memory.h"
#include "shared/config/flavor.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <execinfo.h>
#include <unistd.h>

namespace {

void printStackAndDie(int signal)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGSEGV, printStackAndDie);
    std::signal(SIGABRT, printStackAndDie);
    // Far from Vietnam's time zone, so that a date shown in local time instead of Vietnam's is
    // a day off; the sandbox, a child, runs in it too.
    setenv("TZ", "America/New_York", 1);
    tzset();
    tovra::test::isolateTestFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tovra::setUpAllocator();
    tovra::setAppFlavor(tovra::FlavorType::prod);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
