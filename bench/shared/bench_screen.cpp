/*
 * Tells a benchmark whether Qt draws to a real display, and picks the offscreen platform for a
 * process whose environment names neither a platform nor a display.
 */
#include "bench_screen.h"

#include <QGuiApplication>
#include <QString>

namespace tovra::bench {

std::string screenProblem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return {};
    return "needs a real screen: the platform is " + platform.toStdString() +
           " (scripts/bench runs it on an X screen of its own)";
}

void defaultPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace tovra::bench
