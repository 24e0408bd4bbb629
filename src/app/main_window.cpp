/*
 * Builds the top-level window around the splash switcher, which fills it without margins, and
 * sizes it from the primary screen's height.
 */
#include "app/main_window.h"

#include "shared/layout/size_config.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tovra {

MainWindow::MainWindow(SplashScreenSwitcher::StartupFunction startup, QWidget *parent)
    : QWidget(parent), m_switcher(new SplashScreenSwitcher(std::move(startup), this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tovra"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_switcher);
    applyWindowSizes(*this, QGuiApplication::primaryScreen());
}

void MainWindow::applyWindowSizes(QWidget &window, const QScreen *screen)
{
    // Without a screen the window keeps the sizes it has. Otherwise the bounds go on before the
    // resize, so the initial size is held within them.
    if (!screen)
        return;
    const WindowSizes sizes = windowSizesForScreenHeight(screen->geometry().height());
    window.setMaximumSize(sizes.maximum.toSize());
    window.setMinimumSize(sizes.minimum.toSize());
    window.resize(sizes.initial.toSize());
}

} // namespace tovra
