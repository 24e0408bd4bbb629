#pragma once

#include "sandbox_test_client.h"

#include <QProcess>
#include <QStringList>

#include <memory>

namespace tovra::sandbox::test {

/// The address a started sandbox process prints once it listens; empty (with what it printed
/// in `output`) when it printed none within ten seconds.
[[nodiscard]] QString waitForListening(QProcess &process, QByteArray &output);

/// The sandbox as its own process on a data folder, with test controls, so that it can be
/// killed outright.
struct SandboxProcess
{
    QProcess process;
    std::unique_ptr<TestClient> client;

    /// With `tradingClock` the clock is on a Tuesday morning, when both exchanges match;
    /// otherwise it is the real time, so that what falls due stays due at a restart.
    explicit SandboxProcess(const QString &dataDir,
                            const QString &marketPaceMs = QStringLiteral("20"),
                            bool tradingClock = true);
    ~SandboxProcess();
    /// SIGKILL: no clean-up runs.
    void killHard();
    /// Stops it as SIGTERM does.
    void stop();
};

/// Copies a data folder whole, as it lies on the disk, for a run that must start from it.
void copyDataFolder(const QString &from, const QString &to);

} // namespace tovra::sandbox::test
