#pragma once

#include "app/splash_screen_switcher.h"

#include <QWidget>

class QScreen;

namespace tovra {

/// The phone-shaped portrait window (width half the height) that holds every page. It opens
/// at the size its screen's height gives and is bounded by the minimum and maximum from then on.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(SplashScreenSwitcher::StartupFunction startup, QWidget *parent = nullptr);

    [[nodiscard]] SplashScreenSwitcher &switcher() const { return *m_switcher; }

    /// The sizes for the screen that holds `window`: initial, minimum and maximum.
    static void applyWindowSizes(QWidget &window, const QScreen *screen);

private:
    SplashScreenSwitcher *m_switcher = nullptr;
};

} // namespace tovra
