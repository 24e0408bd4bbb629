#pragma once

// Figures of a started process read from /proc, and serving the sandbox while it runs.

#include <QProcess>

#include <optional>

namespace tovra::bench {

/// User plus system CPU milliseconds of a process, all its threads; none once it is gone.
[[nodiscard]] std::optional<double> processCpuMs(qint64 pid);

/// Resident memory of a process in MiB; none once it is gone.
[[nodiscard]] std::optional<double> processRssMiB(qint64 pid);

/// Serves the sandbox (this thread's loop) for `ms` while `process` runs; false when it ended.
[[nodiscard]] bool serveFor(QProcess &process, int ms);

/// Ends `process`, killing it when it does not end when asked.
void stop(QProcess &process);

} // namespace tovra::bench
