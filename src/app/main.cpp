#include "app/app_clients.h"
#include "app/main_window.h"
#include "app/start_options.h"
#include "app/startup.h"
#include "app/startup_probe.h"
#include "core/first_frame.h"
#include "core/freed_memory.h"
#include "core/registry/container.h"
#include "shared/config/flavor.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    tovra::setUpAllocator();
    tovra::setAppFlavor(tovra::FlavorType::prod);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    tovra::initUi();
    // Sockets and other work the first frame does not show wait until it is out.
    tovra::FirstFrame::shared().expect();

    auto window = std::make_unique<tovra::MainWindow>([] { return tovra::initializeApp({}); });
    tovra::installFirstFrameProbe(*window);
    tovra::showMainWindow(*window);
    const int code = QApplication::exec();

    // Pages first, then the services they use, then the clients under those services, all while
    // the application and the process-wide tables still exist.
    window.reset();
    tovra::locator().reset();
    tovra::releasePlatformClients();
    return code;
}
