// Start-up of the application: from starting the process to the first painted frame of the
// first route, with the sandbox running (in this process). A first start has a new data folder;
// a second start finds the folder (device id, secure-store key) of an earlier one; a signed-in
// start finds the demo user signed in with the e-mail cached, so the user data is loaded
// before the main tab bar. The peer is a minimal Qt Widgets window started the same way.

#include "app_under_bench.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using tovra::bench::startOnce;

void firstStart(benchmark::State &state)
{
    QTemporaryDir folder;
    int run = 0;
    for (auto _ : state) {
        const double ms = startOnce(QDir(folder.path()).filePath(QString::number(run++)));
        if (ms < 0) {
            state.SkipWithError("the application did not report its first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void secondStart(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString dataDir = folder.path();
    if (startOnce(dataDir) < 0) {
        state.SkipWithError("the application did not report its first frame");
        return;
    }
    for (auto _ : state) {
        const double ms = startOnce(dataDir);
        if (ms < 0) {
            state.SkipWithError("the application did not report its first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

/// The second start as a whole process, from its start to its end, of the application or (with
/// `program`) the minimal window.
void processStart(benchmark::State &state, const QString &program)
{
    QTemporaryDir folder;
    const QString dataDir = folder.path();
    if (startOnce(dataDir, {}, program) < 0) {
        state.SkipWithError("the program did not report its first frame");
        return;
    }
    for (auto _ : state) {
        double exited = -1;
        if (startOnce(dataDir, {}, program, nullptr, &exited) < 0 || exited < 0) {
            state.SkipWithError("the program did not end after its first frame");
            return;
        }
        state.SetIterationTime(exited / 1000.0);
    }
}

void applicationProcess(benchmark::State &state)
{
    processStart(state, {});
}

void minimalProcess(benchmark::State &state)
{
    processStart(state, QStringLiteral(TOVRA_MINIMAL_EXECUTABLE));
}

void signedInStart(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString dataDir = folder.path();
    if (startOnce(dataDir) < 0 || !tovra::bench::prepareSignedIn(dataDir)) {
        state.SkipWithError("could not prepare a signed-in data folder");
        return;
    }
    for (auto _ : state) {
        QByteArray reported;
        const double ms = startOnce(dataDir, "main_tab_bar", {}, &reported);
        if (ms < 0) {
            const std::string error =
                "the application did not open the main tab bar: " + reported.toStdString();
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void minimalStart(benchmark::State &state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        const double ms = startOnce(folder.path(), {}, QStringLiteral(TOVRA_MINIMAL_EXECUTABLE));
        if (ms < 0) {
            state.SkipWithError("the minimal window did not report its first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

// The minimal window is measured beside each start it is the peer of.
BENCHMARK(minimalStart)
    ->Name("startup_first~minimal_qt_window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(firstStart)
    ->Name("startup_first")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(minimalStart)
    ->Name("startup_second~minimal_qt_window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(secondStart)
    ->Name("startup_second")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(minimalProcess)
    ->Name("startup_process~minimal_process")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(applicationProcess)
    ->Name("startup_process")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(signedInStart)
    ->Name("startup_signed_in")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir sandboxData;
    tovra::sandbox::SandboxServer sandbox({.port = 0, .ntpPort = 0, .dataDir = sandboxData.path()});
    if (!sandbox.start())
        return 1;
    tovra::bench::setBenchSandbox(&sandbox);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tovra::bench::setBenchSandbox(nullptr);
    sandbox.stop();
    return 0;
}
