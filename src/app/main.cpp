#include "app/locator_setup.h"
#include "app/main_window.h"
#include "core/launch.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));

    tovra::MainWindow window;
    window.show();
    tovra::launch(&window, tovra::setupLocator());
    return QApplication::exec();
}
