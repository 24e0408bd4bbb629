#include "support/test_folders.h"

#include "core/i18n.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <execinfo.h>
#include <unistd.h>

namespace {

// A crash prints its stack, so that a rare one in a loaded CI run can be traced.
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
    tovra::test::isolateTestFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the application starts: in Vietnamese until a test chooses otherwise.
    if (!tovra::loadTranslations(QStringLiteral("vi")))
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
