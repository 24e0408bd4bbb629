#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace tovra {

struct StartupOptions
{
    /// Where the preferences and the secure store live; empty: $TOVRA_DATA_DIR, else the
    /// application's data folder.
    QString dataFolder;
    /// The window whose screen gives the window sizes; none: the primary screen.
    QPointer<QWidget> window;
};

/// The folder `initializeApp` uses when the options name none.
[[nodiscard]] QString defaultDataFolder();

/// Prepares the display: the application's fonts and a portrait-only window.
void initUi();

/// The start-up sequence: the hosted clients, the configuration with the time offset, the
/// window sizes, then the registry, the device id and the translations together, the application
/// state and the first route. Completes with the root object opened on that route.
[[nodiscard]] QCoro::Task<std::unique_ptr<QWidget>> initializeApp(StartupOptions options);

} // namespace tovra
