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
