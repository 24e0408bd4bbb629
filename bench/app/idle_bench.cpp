// The signed-in application left alone on each tab of the main tab bar against the sandbox, as a
// whole process: the CPU it uses in 30 seconds with the market ticking at the sandbox's default
// pace and with the market closed, and its resident memory a minute in (after a walk over every
// tab and ten stock pages) and some minutes later on the home tab with prices ticking. The peer is
// a minimal Qt Widgets window left open as long. CPU and memory are read from /proc; the figure is
// the CPU time of the run in milliseconds (300 ms in 30 s is 1 % of a core).
// TOVRA_BENCH_MEMORY_MINUTES sets how long the memory run lasts (default 10).

#include "app_under_bench.h"
#include "sandbox_market_rules.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <optional>

namespace {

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

/// User plus system CPU milliseconds of a process, all its threads; none once it is gone.
std::optional<double> processCpuMs(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The name in brackets may hold spaces; the fields after it start with the state.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

/// Resident memory of a process in MiB, or -1.
double processRssMiB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

/// Serves the sandbox for `ms` while the child runs; false when it ended.
bool serveFor(QProcess &process, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.readAllStandardOutput();
        process.readAllStandardError();
        if (process.state() != QProcess::Running)
            return false;
    }
    return true;
}

/// A sandbox with its market at `clockStartMs`, and a data folder of the demo user signed in.
struct SignedInSetup
{
    explicit SignedInSetup(bool ticking)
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
                tovra::bench::prepareSignedIn(appData.path());
    }
    ~SignedInSetup()
    {
        tovra::bench::setBenchSandbox(nullptr);
        sandbox.stop();
    }

    QTemporaryDir sandboxData;
    QTemporaryDir appData;
    SandboxServer sandbox;
    bool ready = false;
};

/// Starts the application to stay open with the sandbox's addresses, on the tab `tab` (a name
/// of the tab bar's items), its window minimised when `minimized`.
bool startStaying(QProcess &process, const QString &dataDir, const QString &tab,
                  bool minimized = false)
{
    QProcessEnvironment env = tovra::bench::appEnvironment(dataDir);
    env.insert(QStringLiteral("TOVRA_START_TAB"), tab);
    if (minimized)
        env.insert(QStringLiteral("TOVRA_START_MINIMIZED"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(tovra::bench::applicationUnderTest(), {});
    return process.waitForStarted(10000);
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

/// The CPU milliseconds `process` uses in the idle run after it has settled; none on failure.
std::optional<double> idleCpuMs(QProcess &process)
{
    if (!serveFor(process, kSettleMs))
        return std::nullopt;
    const auto before = processCpuMs(process.processId());
    if (!before || !serveFor(process, kIdleMs))
        return std::nullopt;
    const auto after = processCpuMs(process.processId());
    if (!after)
        return std::nullopt;
    return *after - *before;
}

void report(benchmark::State &state, double cpuMs, const char *goal)
{
    state.SetIterationTime(cpuMs / 1000.0);
    const double percent = cpuMs / double(kIdleMs) * 100.0;
    state.SetLabel(QStringLiteral("%1 % of a core%2")
                       .arg(percent, 0, 'f', 2)
                       .arg(QLatin1String(goal))
                       .toStdString());
}

void idleTab(benchmark::State &state, const QString &tab, bool ticking, bool minimized = false)
{
    SignedInSetup setup(ticking);
    if (!setup.ready) {
        state.SkipWithError("could not prepare a signed-in data folder");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        if (!startStaying(process, setup.appData.path(), tab, minimized)) {
            state.SkipWithError("the application did not start");
            return;
        }
        const auto cpu = idleCpuMs(process);
        stop(process);
        if (!cpu) {
            state.SkipWithError("the application ended during the run");
            return;
        }
        report(state, *cpu,
               minimized ? "; goal ~ 0" : (ticking ? "; goal <= 1 %" : "; goal <= 0.5 %"));
    }
}

void idleMinimal(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TOVRA_MINIMAL_EXECUTABLE), {QStringLiteral("--stay")});
        if (!process.waitForStarted(10000)) {
            state.SkipWithError("the minimal window did not start");
            return;
        }
        const auto cpu = idleCpuMs(process);
        stop(process);
        if (!cpu) {
            state.SkipWithError("the minimal window ended during the run");
            return;
        }
        report(state, *cpu, "");
    }
}

void memoryHome(benchmark::State &state)
{
    const int minutes = qEnvironmentVariableIntValue("TOVRA_BENCH_MEMORY_MINUTES") > 1
                            ? qEnvironmentVariableIntValue("TOVRA_BENCH_MEMORY_MINUTES")
                            : 10;
    SignedInSetup setup(true);
    if (!setup.ready) {
        state.SkipWithError("could not prepare a signed-in data folder");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        // The walk over every tab and ten stock pages ends before minute 1, on the home tab.
        if (!startStaying(process, setup.appData.path(), QStringLiteral("tour"))) {
            state.SkipWithError("the application did not start");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const bool first = serveFor(process, 60000);
        const double minuteOne = processRssMiB(process.processId());
        const bool last = first && serveFor(process, (minutes - 1) * 60000);
        const double minuteLast = processRssMiB(process.processId());
        stop(process);
        if (!last || minuteOne < 0 || minuteLast < 0) {
            state.SkipWithError("the application ended during the run");
            return;
        }
        state.SetIterationTime(double(timer.elapsed()) / 1000.0);
        state.SetLabel(QStringLiteral("RSS %1 MiB at minute 1 after every tab and ten stock "
                                      "pages, %2 MiB at minute %3; goal <= 100 MB and no growth")
                           .arg(minuteOne, 0, 'f', 1)
                           .arg(minuteLast, 0, 'f', 1)
                           .arg(minutes)
                           .toStdString());
    }
}

BENCHMARK(idleMinimal)
    ->Name("idle_home_cpu~minimal_qt_window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// One ticking and one closed-market run per tab in tab-bar order after the peer, then the home
/// tab ticking in a minimised window.
void registerTabRuns()
{
    for (const char *tab : {"home", "categories", "community", "marketPlace", "profile"}) {
        for (const bool ticking : {true, false}) {
            const std::string name =
                std::string("idle_") + tab + "_cpu" + (ticking ? "" : "_market_closed");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [tab, ticking](benchmark::State &state) {
                                             idleTab(state, QString::fromLatin1(tab), ticking);
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::RegisterBenchmark(
        "idle_home_cpu_minimized",
        [](benchmark::State &state) { idleTab(state, QStringLiteral("home"), true, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("memory_home_ticking", memoryHome)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    registerTabRuns();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
