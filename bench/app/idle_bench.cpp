// The application left alone against the sandbox, as a whole process in a phone-sized window:
// on each tab of the main tab bar, on a stock page, on a covered warrant's page and on the
// walkthrough, with the market ticking at the sandbox's default pace and with the market
// closed. The figure is the share of a core the process uses in 30 seconds after it has
// settled, read from /proc; the sandbox's own share (this process, which serves it) over the
// home tab's runs is a row of its own. The peer is a minimal Qt Widgets window left open as
// long, run in turn with the application.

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

#include <memory>

namespace {

using tovra::bench::Sample;
using tovra::sandbox::SandboxServer;

constexpr int kSettleMs = 15000;
constexpr int kIdleMs = 30000;
constexpr int kSandboxPaceMs = 250;

/// The market's clock: a trading morning, or the early morning before it opens.
qint64 clockStart(bool ticking)
{
    const qint64 morning =
        tovra::sandbox::marketNextTradingMorningMs(QDateTime::currentMSecsSinceEpoch());
    return ticking ? morning + 3600 * 1000 : morning - 3 * 3600 * 1000;
}

/// A sandbox with its market ticking or closed, and a data folder of the demo user signed in
/// (or, for the walkthrough, of a device that has started once).
struct Setup
{
    Setup(bool ticking, bool signedIn)
        : sandbox({.port = 0,
                   .ntpPort = 0,
                   .dataDir = sandboxData.path(),
                   .marketPaceMs = kSandboxPaceMs,
                   .clockStartMs = clockStart(ticking)})
    {
        if (!sandbox.start())
            return;
        tovra::bench::setBenchSandbox(&sandbox);
        ready = tovra::bench::startOnce(appData.path()) >= 0 &&
                (!signedIn || tovra::bench::prepareSignedIn(appData.path()));
    }
    ~Setup()
    {
        tovra::bench::setBenchSandbox(nullptr);
        sandbox.stop();
    }

    QTemporaryDir sandboxData;
    QTemporaryDir appData;
    SandboxServer sandbox;
    bool ready = false;
};

/// The CPU `process` uses in the idle run after it has settled, in % of a core, with this
/// process's (the sandbox's) beside it; none on failure.
std::optional<Sample> idleShare(QProcess &process, QString &error)
{
    using namespace tovra::bench;
    if (!serveFor(process, kSettleMs)) {
        error = QStringLiteral("it ended while settling");
        return std::nullopt;
    }
    const auto before = processCpuMs(process.processId());
    const auto ownBefore = processCpuMs(QCoreApplication::applicationPid());
    if (!before || !ownBefore || !serveFor(process, kIdleMs)) {
        error = QStringLiteral("it ended during the run");
        return std::nullopt;
    }
    const auto after = processCpuMs(process.processId());
    const auto ownAfter = processCpuMs(QCoreApplication::applicationPid());
    if (!after || !ownAfter) {
        error = QStringLiteral("it ended during the run");
        return std::nullopt;
    }
    const auto share = [](double ms) { return ms / double(kIdleMs) * 100.0; };
    return Sample{share(*after - *before), {{"idle_sandbox_cpu", share(*ownAfter - *ownBefore)}}};
}

std::optional<Sample> minimalRun(QString &error)
{
    QProcess process;
    process.setProcessEnvironment(tovra::bench::phoneEnvironment());
    process.start(QStringLiteral(TOVRA_MINIMAL_EXECUTABLE), {QStringLiteral("--stay")});
    if (!process.waitForStarted(10000)) {
        error = QStringLiteral("the minimal window did not start");
        return std::nullopt;
    }
    auto share = idleShare(process, error);
    tovra::bench::stop(process);
    return share;
}

struct Page
{
    const char *row;
    /// TOVRA_START_TAB; empty for the walkthrough.
    const char *tab;
    /// TOVRA_START_STOCK: a stock page over the tab.
    const char *stock = "";
    bool minimized = false;
};

/// The pages measured; the home tab's runs also read the sandbox's share.
constexpr Page kPages[] = {
    {"home", "home"},
    {"categories", "categories"},
    {"community", "community"},
    {"marketPlace", "marketPlace"},
    {"profile", "profile"},
    {"stock", "home", "FPT"},
    {"warrant", "home", "CFPT2501"},
    {"walkthrough", ""},
    {"home_minimized", "home", "", true},
};

void registerPage(const Page &page, bool ticking)
{
    const bool signedIn = page.tab[0] != '\0';
    // The sandbox and data folder are made at the rows' first run and go with their runners.
    auto setup = std::make_shared<std::unique_ptr<Setup>>();
    tovra::bench::Runner run = [setup, page, ticking,
                                signedIn](QString &error) -> std::optional<Sample> {
        if (!*setup)
            *setup = std::make_unique<Setup>(ticking, signedIn);
        if (!(*setup)->ready) {
            error = QStringLiteral("could not prepare the data folder");
            return std::nullopt;
        }
        QProcessEnvironment env = tovra::bench::appEnvironment((*setup)->appData.path());
        if (signedIn)
            env.insert(QStringLiteral("TOVRA_START_TAB"), QLatin1String(page.tab));
        if (page.stock[0] != '\0')
            env.insert(QStringLiteral("TOVRA_START_STOCK"), QLatin1String(page.stock));
        if (page.minimized)
            env.insert(QStringLiteral("TOVRA_START_MINIMIZED"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(tovra::bench::applicationUnderTest(), {});
        if (!process.waitForStarted(10000)) {
            error = QStringLiteral("the application did not start");
            return std::nullopt;
        }
        auto share = idleShare(process, error);
        tovra::bench::stop(process);
        return share;
    };
    const std::string figure =
        std::string("idle_") + page.row + "_cpu" + (ticking ? "" : "_market_closed");
    const bool home = std::string(page.row) == "home" && ticking;
    if (!home) {
        // Only the home tab's runs keep the sandbox's share.
        run = [inner = run](QString &error) {
            auto sample = inner(error);
            if (sample)
                sample->beside.clear();
            return sample;
        };
    }
    tovra::bench::registerAlternating({
        .figure = figure,
        .peer = "minimal_qt_window",
        .application = run,
        .peerRun = minimalRun,
        .rounds = tovra::bench::roundsOr(3),
        .counter = "%core",
        .besideRows =
            home ? std::vector<std::string>{"idle_sandbox_cpu"} : std::vector<std::string>{},
        .note = ticking ? QStringLiteral("prices ticking") : QStringLiteral("market closed"),
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::bench::PhoneScreen screen;
    for (const Page &page : kPages) {
        registerPage(page, true);
        if (!page.minimized)
            registerPage(page, false);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
