#include "app/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace tovra {

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tovra"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() * 8 / 10 : 812;
    resize(height / 2, height);
}

} // namespace tovra
