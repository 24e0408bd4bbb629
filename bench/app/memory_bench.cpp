// The application's resident memory as a whole process in a phone-sized window against the
// sandbox with prices ticking: a minute in, after a walk over every tab and ten stock pages
// (fifteen screens), and its growth from there to the run's last minute on the home tab. The
// peer is a minimal Qt Widgets window, run in turn with the application. Figures in MiB, read
// from /proc. TOVRA_BENCH_MEMORY_MINUTES sets how long a run lasts (default 10).

#include "alternating_rounds.h"
#include "app_under_bench.h"
#include "phone_screen.h"
#include "process_figures.h"
#include "sandbox_market_rules.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using tovra::bench::Sample;

constexpr int kSandboxPaceMs = 250;
constexpr int kMinuteMs = 60000;
constexpr int kPeerMs = 10000;

int minutes()
{
    const int set = qEnvironmentVariableIntValue("TOVRA_BENCH_MEMORY_MINUTES");
    return set > 1 ? set : 10;
}

std::optional<Sample> applicationRun(const QString &dataDir, QString &error)
{
    using namespace tovra::bench;
    QProcess process;
    QProcessEnvironment env = appEnvironment(dataDir);
    // The walk ends before minute 1, on the home tab.
    env.insert(QStringLiteral("TOVRA_START_TAB"), QStringLiteral("tour"));
    process.setProcessEnvironment(env);
    process.start(applicationUnderTest(), {});
    if (!process.waitForStarted(10000)) {
        error = QStringLiteral("the application did not start");
        return std::nullopt;
    }
    const bool first = serveFor(process, kMinuteMs);
    const auto minuteOne = processRssMiB(process.processId());
    const bool last = first && serveFor(process, (minutes() - 1) * kMinuteMs);
    const auto minuteLast = processRssMiB(process.processId());
    stop(process);
    if (!last || !minuteOne || !minuteLast) {
        error = QStringLiteral("the application ended during the run");
        return std::nullopt;
    }
    return Sample{*minuteOne, {{"memory_growth_home_ticking", *minuteLast - *minuteOne}}};
}

std::optional<Sample> minimalRun(QString &error)
{
    using namespace tovra::bench;
    QProcess process;
    process.setProcessEnvironment(phoneEnvironment());
    process.start(QStringLiteral(TOVRA_MINIMAL_EXECUTABLE), {QStringLiteral("--stay")});
    if (!process.waitForStarted(10000)) {
        error = QStringLiteral("the minimal window did not start");
        return std::nullopt;
    }
    const bool running = serveFor(process, kPeerMs);
    const auto rss = processRssMiB(process.processId());
    stop(process);
    if (!running || !rss) {
        error = QStringLiteral("the minimal window ended during the run");
        return std::nullopt;
    }
    return Sample{*rss, {}};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::bench::PhoneScreen screen;
    QTemporaryDir sandboxData;
    QTemporaryDir appData;
    tovra::sandbox::SandboxServer sandbox(
        {.port = 0,
         .ntpPort = 0,
         .dataDir = sandboxData.path(),
         .marketPaceMs = kSandboxPaceMs,
         .clockStartMs =
             tovra::sandbox::marketNextTradingMorningMs(QDateTime::currentMSecsSinceEpoch()) +
             3600 * 1000});
    if (!sandbox.start())
        return 1;
    tovra::bench::setBenchSandbox(&sandbox);
    const bool ready = tovra::bench::startOnce(appData.path()) >= 0 &&
                       tovra::bench::prepareSignedIn(appData.path());
    const QString dataDir = appData.path();
    tovra::bench::registerAlternating({
        .figure = "memory_after_tour",
        .peer = "minimal_qt_window",
        .application = [ready, dataDir](QString &error) -> std::optional<Sample> {
            if (!ready) {
                error = QStringLiteral("could not prepare a signed-in data folder");
                return std::nullopt;
            }
            return applicationRun(dataDir, error);
        },
        .peerRun = minimalRun,
        // Runs last minutes, and one run alone is at the mercy of the machine's load.
        .rounds = tovra::bench::roundsOr(3),
        .counter = "MiB",
        .besideRows = {"memory_growth_home_ticking"},
        .note = QStringLiteral("RSS a minute in, after every tab and ten stock pages; growth "
                               "to minute %1")
                    .arg(minutes()),
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tovra::bench::setBenchSandbox(nullptr);
    sandbox.stop();
    return 0;
}
