#include "app/app_window.h"

#include "app/app_clients.h"
#include "app/start_options.h"
#include "app/startup.h"
#include "app/startup_probe.h"
#include "core/first_frame.h"
#include "core/registry/container.h"

namespace tovra {

std::unique_ptr<MainWindow> openApplication()
{
    startupMark("open");
    initUi();
    startupMark("fonts");
    // Sockets and other work the first frame does not show wait until it is out.
    FirstFrame::shared().expect();
    auto window = std::make_unique<MainWindow>([] { return initializeApp({}); });
    installFirstFrameProbe(*window);
    showMainWindow(*window);
    startupMark("window shown");
    return window;
}

void closeApplication(std::unique_ptr<MainWindow> window)
{
    window.reset();
    locator().reset();
    releasePlatformClients();
}

} // namespace tovra
