#include "app/startup_probe.h"

#include "app/main_window.h"
#include "app/my_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

namespace tovra {

namespace {

/// The process's age at the first call, from /proc (Linux; 0 elsewhere).
qint64 processAgeAtFirstCallMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray statText = stat.readAll();
    const qsizetype close = statText.lastIndexOf(')');
    const QList<QByteArray> fields = statText.mid(close + 2).split(' ');
    // Field 22 of the file (index 19 after the command name) is the start time in clock ticks.
    if (fields.size() < 20)
        return 0;
    const double startSeconds = fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    const double uptimeSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return qint64((uptimeSeconds - startSeconds) * 1000.0);
}

/// Milliseconds since the process started, on a monotonic clock: a step of the device's clock
/// during the start changes nothing.
qint64 processAgeMs()
{
    static const qint64 atFirstCall = processAgeAtFirstCallMs();
    static const QElapsedTimer since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return atFirstCall + since.elapsed();
}

/// Reports the first paint of anything on the application's pages.
class FirstFramePaintFilter final : public QObject
{
public:
    FirstFramePaintFilter(QString route, QWidget &app, QObject *parent)
        : QObject(parent), m_route(std::move(route)), m_app(app)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *painted = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_reported && painted &&
            (painted == &m_app || m_app.isAncestorOf(painted))) {
            m_reported = true;
            const qint64 elapsed = processAgeMs();
            std::printf("first-frame %lld %s\n", static_cast<long long>(elapsed),
                        qPrintable(m_route));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_route;
    QWidget &m_app;
    bool m_reported = false;
};

} // namespace

void startupMark(const char *what)
{
    static const bool tracing = !qEnvironmentVariableIsEmpty("TOVRA_STARTUP_TRACE");
    if (!tracing)
        return;
    std::fprintf(stderr, "startup %lld %s\n", static_cast<long long>(processAgeMs()), what);
}

void installFirstFrameProbe(MainWindow &window)
{
    if (qEnvironmentVariableIsEmpty("TOVRA_EXIT_AFTER_FIRST_FRAME"))
        return;
    processAgeMs();
    QObject::connect(
        &window.switcher(), &SplashScreenSwitcher::switched, &window, [&window](QWidget *child) {
            auto *app = qobject_cast<MyApp *>(child);
            if (!app)
                return;
            auto *filter = new FirstFramePaintFilter(app->initialRoute(), *app, &window);
            // Whichever page the first route shows, and whatever lies on top of
            // it, its first paint counts.
            const auto watchPage = [app, filter] {
                qApp->installEventFilter(filter);
                app->update();
            };
            if (app->isStarted())
                watchPage();
            else
                QObject::connect(app, &MyApp::started, filter, watchPage);
        });
}

} // namespace tovra
