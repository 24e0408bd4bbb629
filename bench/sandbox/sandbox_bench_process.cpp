/*
 * Runs the sandbox executable as a child process for as long as the object lives, and measures it
 * from outside. The port is chosen by the system and learnt from the child's log, so the
 * constructor returns only once the listening line appears or an error is set. Port, CPU time and
 * token are meaningful only when errorString() is empty.
 */
#include "sandbox_bench_process.h"

#include "sandbox_bench_client.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>

#include <unistd.h>

namespace tovra::sandbox::bench {

BenchSandboxProcess::BenchSandboxProcess()
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no folder for the sandbox's data");
        return;
    }
    const QString log = m_folder.filePath(QStringLiteral("sandbox.log"));
    m_process.setProgram(QStringLiteral(TOVRA_SANDBOX_EXECUTABLE));
    m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                            QStringLiteral("--ntp-port"), QStringLiteral("0"),
                            QStringLiteral("--data"),
                            m_folder.filePath(QStringLiteral("sandbox-data"))});
    // "> sandbox.log 2>&1", as scripts/run has it.
    m_process.setStandardOutputFile(log, QIODevice::Append);
    // Both streams open the same file; appending keeps one from overwriting what the other wrote.
    m_process.setStandardErrorFile(log, QIODevice::Append);
    m_process.start();
    if (!m_process.waitForStarted(10'000)) {
        m_error = QStringLiteral("the sandbox did not start: ") + m_process.errorString();
        return;
    }
    static const QRegularExpression listening(
        QStringLiteral(R"(tovra-sandbox listening on http://127\.0\.0\.1:(\d+))"));
    QElapsedTimer waited;
    waited.start();
    QFile file(log);
    // Gives up after 30 seconds, or sooner if the process ends. The log is reopened and read from
    // its start on each pass.
    while (waited.elapsed() < 30'000 && m_process.state() == QProcess::Running) {
        if (file.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch match =
                listening.match(QString::fromUtf8(file.readAll()));
            file.close();
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return;
            }
        }
        // Serves as a 20 ms pause that ends early if the process exits, and lets QProcess update
        // its state.
        m_process.waitForFinished(20);
    }
    m_error = QStringLiteral("the sandbox did not listen; its log: ") +
              (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}

BenchSandboxProcess::~BenchSandboxProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks for an orderly exit first and kills only after 10 seconds. The process should be gone
    // before m_folder is destroyed, since that deletes the data it writes to.
    m_process.terminate();
    if (!m_process.waitForFinished(10'000))
        m_process.kill();
    m_process.waitForFinished(5'000);
}

qint64 BenchSandboxProcess::cpuNs() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces: fields are counted after its closing one.
    const QByteArray line = stat.readAll();
    // Skipping ") " makes fields[0] the line's third field, so field 14 is at index 11.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    // utime and stime, fields 14 and 15 of the whole line, in clock ticks.
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
    // With 100 ticks a second, 250 ticks give 2,500,000,000 ns, in steps of 10 ms. Callers should
    // compare two readings taken far enough apart.
    return ticks * 1'000'000'000 / sysconf(_SC_CLK_TCK);
}

// Signs in anew on each call and waits for the answer. An answer object without an "idToken" gives
// an empty token.
QByteArray BenchSandboxProcess::demoIdToken() const
{
    QNetworkAccessManager network;
    const nlohmann::ordered_json answer =
        benchIdentity(network, QStringLiteral("http://127.0.0.1:%1").arg(m_port),
                      QStringLiteral("accounts:signInWithPassword"),
                      QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    return QByteArray::fromStdString(answer.value("idToken", ""));
}

} // namespace tovra::sandbox::bench
