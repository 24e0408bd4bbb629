#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tovra::sandbox::bench {

/// The standalone sandbox started as scripts/run starts it: its own process on a fresh data
/// folder, its output (the request log) written to a file, the market ticking at its default
/// pace. Free ports, so that it runs beside a sandbox already listening.
class BenchSandboxProcess
{
public:
    BenchSandboxProcess();
    ~BenchSandboxProcess();
    BenchSandboxProcess(const BenchSandboxProcess &) = delete;
    BenchSandboxProcess &operator=(const BenchSandboxProcess &) = delete;

    /// Empty once it listens; else why it did not start.
    [[nodiscard]] QString errorString() const { return m_error; }
    [[nodiscard]] quint16 port() const { return m_port; }
    /// The folder the sandbox keeps its database in.
    [[nodiscard]] QString dataFolder() const
    {
        return m_folder.filePath(QStringLiteral("sandbox-data"));
    }
    /// The CPU time the process has used so far, all its threads together.
    [[nodiscard]] qint64 cpuNs() const;
    /// A signed-in user's ID token (the seeded demo account).
    [[nodiscard]] QByteArray demoIdToken() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace tovra::sandbox::bench
