#pragma once

#include "app/main_window.h"

#include <memory>

namespace tovra {

/// Opens the application as the program does: the display prepared, the phone-shaped window
/// shown with the splash while start-up runs, then the first route. Needs the QApplication.
[[nodiscard]] std::unique_ptr<MainWindow> openApplication();

/// Closes what `openApplication` opened: the pages first, then the services they use, then the
/// clients under those services, all while the application and the process-wide tables exist.
void closeApplication(std::unique_ptr<MainWindow> window);

} // namespace tovra
