// Start-up of the application in a phone-sized window: from starting the process to the first
// painted frame of the first route, with the sandbox running (in this process). A first start
// has a new data folder; a second start finds the folder (device id, secure-store key) of an
// earlier one; both open the walkthrough. A signed-in start finds the demo user signed in with
// the e-mail cached, so the user data is loaded before the main tab bar. The process row times
// a second start from the process's start to its end. The peer is a minimal Qt Widgets window
// started the same way, in turn with the application.

#include "alternating_rounds.h"
#include "app_under_bench.h"
#include "phone_screen.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

using tovra::bench::Sample;
using tovra::bench::startOnce;

const QString kMinimal = QStringLiteral(TOVRA_MINIMAL_EXECUTABLE);

std::optional<Sample> firstFrame(double ms, QString &error, const QByteArray &reported = {})
{
    if (ms < 0) {
        error = QStringLiteral("no first frame reported ") + QString::fromUtf8(reported);
        return std::nullopt;
    }
    return Sample{ms, {}};
}

/// A start with a data folder of its own, new at every run.
tovra::bench::Runner freshStart(QString program)
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto run = std::make_shared<int>(0);
    return [folder, run, program](QString &error) {
        const QString dataDir = QDir(folder->path()).filePath(QString::number((*run)++));
        return firstFrame(startOnce(dataDir, {}, program), error);
    };
}

/// A start with a data folder one start has made.
tovra::bench::Runner secondStart(QString program)
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto prepared = std::make_shared<bool>(false);
    return [folder, prepared, program](QString &error) -> std::optional<Sample> {
        if (!*prepared && startOnce(folder->path(), {}, program) < 0) {
            error = QStringLiteral("the first start failed");
            return std::nullopt;
        }
        *prepared = true;
        return firstFrame(startOnce(folder->path(), {}, program), error);
    };
}

/// A second start from the process's start to its end.
tovra::bench::Runner processStart(QString program)
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto prepared = std::make_shared<bool>(false);
    return [folder, prepared, program](QString &error) -> std::optional<Sample> {
        if (!*prepared && startOnce(folder->path(), {}, program) < 0) {
            error = QStringLiteral("the first start failed");
            return std::nullopt;
        }
        *prepared = true;
        double exited = -1;
        if (startOnce(folder->path(), {}, program, nullptr, &exited) < 0 || exited < 0) {
            error = QStringLiteral("it did not end after its first frame");
            return std::nullopt;
        }
        return Sample{exited, {}};
    };
}

/// A start of the demo user signed in, on the main tab bar.
tovra::bench::Runner signedInStart()
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto prepared = std::make_shared<bool>(false);
    return [folder, prepared](QString &error) -> std::optional<Sample> {
        if (!*prepared &&
            (startOnce(folder->path()) < 0 || !tovra::bench::prepareSignedIn(folder->path()))) {
            error = QStringLiteral("could not prepare a signed-in data folder");
            return std::nullopt;
        }
        *prepared = true;
        QByteArray reported;
        return firstFrame(startOnce(folder->path(), "main_tab_bar", {}, &reported), error,
                          reported);
    };
}

void registerRows()
{
    using tovra::bench::registerAlternating;
    const int rounds = tovra::bench::roundsOr(16);
    registerAlternating({.figure = "startup_first",
                         .peer = "minimal_qt_window",
                         .application = freshStart({}),
                         .peerRun = freshStart(kMinimal),
                         .rounds = rounds,
                         .note = QStringLiteral("first frame, new data folder")});
    registerAlternating({.figure = "startup_second",
                         .peer = "minimal_qt_window",
                         .application = secondStart({}),
                         .peerRun = secondStart(kMinimal),
                         .rounds = rounds,
                         .note = QStringLiteral("first frame, data folder of an earlier start")});
    registerAlternating({.figure = "startup_process",
                         .peer = "minimal_process",
                         .application = processStart({}),
                         .peerRun = processStart(kMinimal),
                         .rounds = rounds,
                         .note = QStringLiteral("second start to the process's end")});
    registerAlternating({.figure = "startup_signed_in",
                         .peer = "minimal_qt_window",
                         .application = signedInStart(),
                         .peerRun = secondStart(kMinimal),
                         .rounds = tovra::bench::roundsOr(8),
                         .note = QStringLiteral("first frame of the main tab bar")});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::bench::PhoneScreen screen;
    QTemporaryDir sandboxData;
    tovra::sandbox::SandboxServer sandbox({.port = 0, .ntpPort = 0, .dataDir = sandboxData.path()});
    if (!sandbox.start())
        return 1;
    tovra::bench::setBenchSandbox(&sandbox);
    registerRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tovra::bench::setBenchSandbox(nullptr);
    sandbox.stop();
    return 0;
}
