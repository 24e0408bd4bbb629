/*
 * Starts a local HTTP, WebSocket and SNTP server from command-line options and runs it until
 * SIGINT or SIGTERM arrives. The options are parsed and checked first, so bad input ends with code
 * 2 before anything is opened. The log writer is then set up, the server started and the signal
 * handlers installed. A signal only writes a byte to a socket pair, and the Qt event loop reads it
 * and quits. Shutdown stops the server before the log is closed, because the log sink points at
 * the writer.
 */
#include "sandbox_log_writer.h"
#include "sandbox_server.h"

#include "core/debug_log.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to end 1 and the notifier in main reads end 0. Both stay -1 until socketpair
// succeeds, and the handlers are installed only after that.
int g_signalPipe[2] = {-1, -1};

void sandboxOnSignal(int)
{
    const char byte = 1;
    // Only an async-signal-safe write here; the event loop does the rest.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovra-sandbox"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the Tovra backend and hosted services"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("HTTP and WebSocket port"),
                                  QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption ntpPort(QStringLiteral("ntp-port"),
                                     QStringLiteral("SNTP (UDP) port (default: the HTTP port)"),
                                     QStringLiteral("port"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Data folder (temporary when omitted)"),
                                  QStringLiteral("dir"));
    const QCommandLineOption controls(QStringLiteral("test-controls"),
                                      QStringLiteral("Serve /__sandbox/ test controls"));
    // The environment gives the market's defaults, so that scripts need not pass them.
    const auto fromEnvironment = [](const char *name, const char *fallback) {
        // A variable that is set but empty counts as unset here, so the fallback applies in both
        // cases.
        const QByteArray value = qgetenv(name);
        return QString::fromLatin1(value.isEmpty() ? QByteArray(fallback) : value);
    };
    const QCommandLineOption marketSeed(
        QStringLiteral("market-seed"), QStringLiteral("Seed of the market simulator's moves"),
        QStringLiteral("n"), fromEnvironment("TOVRA_SANDBOX_MARKET_SEED", "20261215"));
    const QCommandLineOption marketPace(
        QStringLiteral("market-pace-ms"),
        QStringLiteral("Milliseconds between market ticks (0: stepped by hand)"),
        QStringLiteral("ms"), fromEnvironment("TOVRA_SANDBOX_MARKET_PACE_MS", "250"));
    const QCommandLineOption clockStart(
        QStringLiteral("clock-start"),
        QStringLiteral(
            "Starts the clock at this ISO-8601 time with its offset, running on from there; a "
            "data folder that ran later goes on from where its clock stopped"),
        QStringLiteral("time"), fromEnvironment("TOVRA_SANDBOX_CLOCK_START", ""));
    parser.addOptions({port, ntpPort, data, controls, marketSeed, marketPace, clockStart});
    parser.process(application);

    bool portOk = false, ntpOk = false;
    tovra::sandbox::SandboxOptions options;
    options.port = quint16(parser.value(port).toUInt(&portOk));
    // Without its own option, SNTP takes the HTTP port's number. Both can use 8787 at once because
    // TCP and UDP ports are separate.
    options.ntpPort = quint16(
        (parser.isSet(ntpPort) ? parser.value(ntpPort) : parser.value(port)).toUInt(&ntpOk));
    options.dataDir = parser.value(data);
    options.testControls = parser.isSet(controls);
    if (!portOk || !ntpOk) {
        std::fprintf(stderr, "tovra-sandbox: invalid port\n");
        return 2;
    }
    bool seedOk = false, paceOk = false;
    options.marketSeed = parser.value(marketSeed).toULongLong(&seedOk);
    options.marketPaceMs = parser.value(marketPace).toInt(&paceOk);
    if (!seedOk || !paceOk || options.marketPaceMs < 0) {
        std::fprintf(stderr, "tovra-sandbox: invalid market seed or pace\n");
        return 2;
    }
    if (const QString start = parser.value(clockStart); !start.isEmpty()) {
        // An offset is required: a time without one would be read in the machine's zone.
        const QDateTime at = QDateTime::fromString(start, Qt::ISODate);
        // Qt gives LocalTime to a text with no offset, so 2026-12-18T09:30:00 is refused, while
        // the same text with Z or +07:00 passes.
        if (!at.isValid() || at.timeSpec() == Qt::LocalTime) {
            std::fprintf(stderr, "tovra-sandbox: invalid clock start (an ISO-8601 time with its "
                                 "offset, such as 2026-12-18T09:30:00+07:00)\n");
            return 2;
        }
        // From here on the start is an absolute instant: 09:30 at +07:00 is stored as 02:30 UTC.
        options.clockStartMs = at.toMSecsSinceEpoch();
    }

    // The request log goes to the standard error, as the console's would, written off the server
    // thread; the logging rules may still turn it off.
    std::unique_ptr<tovra::sandbox::SandboxLogWriter> log;
    if (QLoggingCategory::defaultCategory()->isDebugEnabled()) {
        log = std::make_unique<tovra::sandbox::SandboxLogWriter>(STDERR_FILENO);
        // The sink holds a plain pointer to the writer, which stays owned by log.
        tovra::setLogSink([writer = log.get()](const QString &line) { writer->write(line); });
    }
    // The sink must be cleared before the writer is destroyed, or a later log line would reach a
    // dead object. Both the failed start and the normal end go through here.
    const auto closeLog = [&log] {
        tovra::setLogSink({});
        log.reset(); // what is still waiting is written
    };

    tovra::sandbox::SandboxServer server(options);
    if (!server.start()) {
        closeLog();
        std::fprintf(stderr, "tovra-sandbox: %s\n", qPrintable(server.errorString()));
        return 1;
    }

    // If the pair cannot be made, no handlers are installed and the signals keep the action they
    // had, so they can still end the process.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
            QCoreApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = sandboxOnSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal are resumed where the platform allows it, instead
        // of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    }

    std::printf("tovra-sandbox listening on %s (SNTP on UDP %u)\n", qPrintable(server.baseUrl()),
                server.ntpPort());
    // Standard output is buffered in blocks when it goes to a pipe, so without the flush a waiting
    // script might not see this line until exit.
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    // Stopping comes before closeLog so that lines logged during the stop still reach the writer.
    server.stop();
    closeLog();
    std::printf("tovra-sandbox stopped\n");
    return code;
}
