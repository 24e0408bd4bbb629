// Start-up of the application: from starting the process to the first painted frame of the
// first route, with the sandbox running (in this process). A first start has a new data folder;
// a second start finds the folder (device id, secure-store key) of an earlier one; a signed-in
// start finds the demo user signed in with the e-mail cached, so the user data is loaded
// before the main tab bar. The peer is a minimal Qt Widgets window started the same way.

#include "platform/identity/identity_client.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

namespace {

tovra::sandbox::SandboxServer *s_sandbox = nullptr;

QProcessEnvironment startupEnvironment(const QString &dataDir)
{
    const QString base = s_sandbox->baseUrl();
    QString ws = base;
    ws.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOVRA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("TOVRA_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("TOVRA_BACKEND_URL"), base + QStringLiteral("/api/"));
    env.insert(QStringLiteral("TOVRA_IDENTITY_URL"),
               base + QStringLiteral("/identitytoolkit.googleapis.com/v1/"));
    env.insert(QStringLiteral("TOVRA_SECURETOKEN_URL"),
               base + QStringLiteral("/securetoken.googleapis.com/v1/token"));
    env.insert(QStringLiteral("TOVRA_DOCUMENTS_URL"),
               base + QStringLiteral("/v1/projects/tovra/databases/(default)/documents/"));
    env.insert(QStringLiteral("TOVRA_LISTEN_URL"), ws + QStringLiteral("/listen"));
    env.insert(QStringLiteral("TOVRA_STORAGE_URL"),
               base + QStringLiteral("/v0/b/tovra.appspot.com/o"));
    env.insert(QStringLiteral("TOVRA_NTP_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("TOVRA_NTP_PORT"), QString::number(s_sandbox->ntpPort()));
    return env;
}

/// The application built beside the benchmark, or another build of it named by TOVRA_BENCH_APP
/// (to compare two builds on one machine).
QString applicationUnderTest()
{
    const QString other = qEnvironmentVariable("TOVRA_BENCH_APP");
    return other.isEmpty() ? QStringLiteral(TOVRA_APP_EXECUTABLE) : other;
}

/// Runs `program` (the application when none is given) once; the elapsed milliseconds to its
/// "first-frame" line (which must name `route` when one is given), or -1. `reported` gets the
/// line.
double startOnce(const QString &dataDir, const QByteArray &route = {}, const QString &program = {},
                 QByteArray *reported = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(startupEnvironment(dataDir));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program.isEmpty() ? applicationUnderTest() : program, {});
    double elapsed = -1;
    QByteArray out;
    // The sandbox answers on this thread, so the loop keeps serving while the child starts.
    // The application logs on the same output, so its line is looked for among the others.
    while (timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const bool ended = process.state() == QProcess::NotRunning;
        out += process.readAllStandardOutput();
        const qsizetype at = out.indexOf("first-frame");
        const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
        if (end >= 0) {
            const QByteArray line = out.mid(at, end - at);
            if (reported)
                *reported = line;
            if (route.isEmpty() || line.endsWith(QByteArray(" ").append(route)))
                elapsed = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        if (ended)
            break;
    }
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 35000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    return elapsed;
}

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

/// Drives `task` on this thread's event loop; false when it failed or took too long.
bool benchRun(QCoro::Task<> task)
{
    bool done = false;
    bool ok = false;
    auto drive = [](QCoro::Task<> inner, bool *finished, bool *succeeded) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
            *succeeded = true;
        } catch (...) {
        }
        *finished = true;
    };
    auto running = drive(std::move(task), &done, &ok);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done && ok;
}

QCoro::Task<> benchSignIn(QString dataDir)
{
    auto secure = std::make_shared<tovra::FileSecureStore>(dataDir);
    auto tokens = co_await tovra::PreferencesStore::create(secure);
    const QString base = s_sandbox->baseUrl();
    tovra::IdentityClient identity({base + QStringLiteral("/identitytoolkit.googleapis.com/v1/"),
                                    base + QStringLiteral("/securetoken.googleapis.com/v1/token"),
                                    QStringLiteral("bench-key")},
                                   tokens);
    co_await identity.signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                 QStringLiteral("Tovra@2026"));
    tovra::PreferenceStore preferences(dataDir);
    preferences.setString(QStringLiteral("KEY_CACHE_EMAIL"), QStringLiteral("demo@tovra.vn"));
    preferences.sync();
}

void signedInStart(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString dataDir = folder.path();
    if (startOnce(dataDir) < 0 || !benchRun(benchSignIn(dataDir))) {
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
    s_sandbox = &sandbox;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_sandbox = nullptr;
    sandbox.stop();
    return 0;
}
