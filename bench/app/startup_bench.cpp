// Start-up of the application in a phone-sized window, as a person meets it: from the exec of
// the process to the first frame on the X screen that shows the page the start settles on,
// read back from the display (not the application's own word for it), with the sandbox
// running in this process. A first start has a new data folder; a second start finds the
// folder (device id, secure-store key) of an earlier one; both open the walkthrough. A
// signed-in start finds the demo user signed in with the e-mail cached and opens the home tab
// with the user's figures. The peer is a minimal Qt Widgets window started the same way, in
// turn with the application. Each side's settled page is learnt once, from a start left a few
// seconds; with TOVRA_BENCH_SCREENS_DIR set, it and every matched first frame are kept there as
// PNG files. The process row is a second start from the exec to the process's end, the
// application ending itself after its first paint.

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
using tovra::bench::SettledPage;
using tovra::bench::StartCommand;

const QString kMinimal = QStringLiteral(TOVRA_MINIMAL_EXECUTABLE);

/// How long a start is left before its page counts as settled: the signed-in home has loaded
/// every block by then on a busy machine.
constexpr int kSettleMs = 5000;

/// Where the screens go: TOVRA_BENCH_SCREENS_DIR, or nowhere.
void keepScreen(const QImage &screen, const QString &name)
{
    const QString folder = qEnvironmentVariable("TOVRA_BENCH_SCREENS_DIR");
    if (folder.isEmpty() || screen.isNull())
        return;
    QDir().mkpath(folder);
    screen.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

/// How a run's data folder is made ready before it is timed.
enum class Folder { fresh, second, signedIn };

/// Starts to the settled page: the first call learns the page from a start of its own.
tovra::bench::Runner toSettledPage(QString row, QString program, QStringList arguments, Folder kind)
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto page = std::make_shared<std::optional<SettledPage>>();
    auto run = std::make_shared<int>(0);
    auto timed = std::make_shared<int>(0);
    return [=](QString &error) -> std::optional<Sample> {
        const QString side = program.isEmpty() ? QStringLiteral("app") : QStringLiteral("peer");
        const auto dataDir = [&] {
            return kind == Folder::fresh ? QDir(folder->path()).filePath(QString::number((*run)++))
                                         : folder->path();
        };
        if (!*page) {
            if (kind == Folder::signedIn && (tovra::bench::startOnce(folder->path()) < 0 ||
                                             !tovra::bench::prepareSignedIn(folder->path()))) {
                error = QStringLiteral("could not prepare a signed-in data folder");
                return std::nullopt;
            }
            *page =
                tovra::bench::learnSettledPage({dataDir(), program, arguments}, kSettleMs, error);
            if (!*page) {
                error = QStringLiteral("no settled page: ") + error;
                return std::nullopt;
            }
            keepScreen((*page)->picture,
                       row + QLatin1Char('_') + side + QStringLiteral("_settled"));
        }
        QImage matched;
        const std::optional<double> ms = tovra::bench::startToSettledPage(
            {dataDir(), program, arguments}, **page, error, &matched);
        keepScreen(matched, row + QLatin1Char('_') + side + QLatin1Char('_') +
                                QString::number((*timed)++) +
                                (ms ? QString() : QStringLiteral("_failed")));
        if (!ms)
            return std::nullopt;
        return Sample{*ms, {}};
    };
}

/// A second start from the process's start to its end.
tovra::bench::Runner processStart(QString program)
{
    auto folder = std::make_shared<QTemporaryDir>();
    auto prepared = std::make_shared<bool>(false);
    return [folder, prepared, program](QString &error) -> std::optional<Sample> {
        if (!*prepared && tovra::bench::startOnce(folder->path(), {}, program) < 0) {
            error = QStringLiteral("the first start failed");
            return std::nullopt;
        }
        *prepared = true;
        double exited = -1;
        if (tovra::bench::startOnce(folder->path(), {}, program, nullptr, &exited) < 0 ||
            exited < 0) {
            error = QStringLiteral("it did not end after its first frame");
            return std::nullopt;
        }
        return Sample{exited, {}};
    };
}

void registerRows()
{
    using tovra::bench::registerAlternating;
    const int rounds = tovra::bench::roundsOr(12);
    const QStringList stay{QStringLiteral("--stay")};
    const auto rows = [&](const char *figure, Folder kind, const QString &note) {
        const QString row = QString::fromLatin1(figure);
        registerAlternating(
            {.figure = figure,
             .peer = "minimal_qt_window",
             .application = toSettledPage(row, {}, {}, kind),
             .peerRun = toSettledPage(row, kMinimal, stay,
                                      kind == Folder::fresh ? Folder::fresh : Folder::second),
             .rounds = rounds,
             .note = note});
    };
    rows("startup_first", Folder::fresh,
         QStringLiteral("exec to the settled walkthrough on the screen, new data folder"));
    rows("startup_second", Folder::second,
         QStringLiteral("exec to the settled walkthrough on the screen, data folder of an "
                        "earlier start"));
    registerAlternating({.figure = "startup_process",
                         .peer = "minimal_process",
                         .application = processStart({}),
                         .peerRun = processStart(kMinimal),
                         .rounds = rounds,
                         .note = QStringLiteral("second start, exec to the process's end after "
                                                "its own first paint")});
    rows("startup_signed_in", Folder::signedIn,
         QStringLiteral("exec to the settled home with the user's figures on the screen"));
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
