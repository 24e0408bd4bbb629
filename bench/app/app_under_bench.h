#pragma once

// The application started as a whole process against a sandbox served by the benchmark.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace tovra::sandbox {
class SandboxServer;
}

namespace tovra::bench {

/// The sandbox the started applications talk to; it answers on the benchmark's thread.
void setBenchSandbox(sandbox::SandboxServer *sandbox);

/// The environment of a started application: on the phone screen, `dataDir` as its data
/// folder, every address on the sandbox.
[[nodiscard]] QProcessEnvironment appEnvironment(const QString &dataDir);

/// The application built beside the benchmark, or another build of it named by TOVRA_BENCH_APP
/// (to compare two builds on one machine).
[[nodiscard]] QString applicationUnderTest();

/// Runs `program` (the application when none is given) once, until it exits on its first frame;
/// the elapsed milliseconds to its "first-frame" line (which must name `route` when one is
/// given), or -1. `reported` gets the line, `exitedMs` the milliseconds to the process's end
/// (-1 when it had to be killed).
double startOnce(const QString &dataDir, const QByteArray &route = {}, const QString &program = {},
                 QByteArray *reported = nullptr, double *exitedMs = nullptr);

/// Signs the demo user in with the data folder `dataDir` (one the application has started with
/// once), so that the next start opens the main tab bar, as a returning user who has signed the
/// terms and seen the first-run guides; false when it failed.
[[nodiscard]] bool prepareSignedIn(const QString &dataDir);

} // namespace tovra::bench

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

namespace tovra::bench {

/// A program started on the phone screen: the application (no `program`) or a peer.
struct StartCommand
{
    QString dataDir;
    QString program;
    QStringList arguments;
};

/// The page a start settles on, as the screen shows it. What moves on a settled page (an
/// animation, a ticking price) is left out of the comparison, but must be drawn.
struct SettledPage
{
    QImage picture;
    /// One per pixel: whether it changed between the settled frames.
    std::vector<bool> moving;
    QRgb background = 0;
    qsizetype stillPixels = 0;
    /// For each tile of the screen, the fewest pixels of its moving parts not in the background
    /// colour, over the settled frames.
    std::vector<qsizetype> movingInk;

    /// Whether `frame` shows this page: every still pixel as settled (a few stray ones in a
    /// 20-pixel tile aside) and, in every tile, the moving parts drawn (half the least ink they
    /// had while settled: a price drawn with other digits passes, a missing one does not).
    [[nodiscard]] bool matches(const QImage &frame) const;
    /// Whether the rows of `rows`, every `step`th of the screen from `first`, could be this
    /// page's: their still pixels as settled. A cheap look before `matches`.
    [[nodiscard]] bool rowsMayMatch(const QImage &rows, int first, int step) const;
};

/// Starts `command`, waits `settleMs`, reads its settled page off the screen and ends it; none
/// when the page never settled or shows nothing, with why in `error`.
[[nodiscard]] std::optional<SettledPage> learnSettledPage(const StartCommand &command, int settleMs,
                                                          QString &error);

/// Starts `command` and times from its exec to the first frame on the screen that shows
/// `page`, then ends it; none when no such frame came, with why in `error`. `matched` gets
/// that frame.
[[nodiscard]] std::optional<double> startToSettledPage(const StartCommand &command,
                                                       const SettledPage &page, QString &error,
                                                       QImage *matched = nullptr);

} // namespace tovra::bench
