/*
 * Takes the process from entry to exit: allocator, flavor and window system are set up before the
 * QApplication exists, then the window opens, the event loop runs, and the window is given up for
 * closing while the application object still lives.
 */
#include "app/app_window.h"
#include "app/startup_probe.h"
#include "app/window_system.h"
#include "core/freed_memory.h"
#include "shared/config/flavor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tovra::startupMark("main");
    tovra::setUpAllocator();
    tovra::setAppFlavor(tovra::FlavorType::prod);
    tovra::setUpWindowSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    tovra::releaseFreedMemoryEvery(30000, QCoreApplication::instance());
    auto window = tovra::openApplication();
    const int code = QApplication::exec();
    tovra::closeApplication(std::move(window));
    return code;
}
