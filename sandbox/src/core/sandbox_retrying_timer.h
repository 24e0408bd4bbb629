#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace tovra::sandbox {

class SandboxContext;

/// Runs `work` once after `delay`, on `owner`'s thread and lifetime. Nothing escapes into the
/// event loop: when `work` throws (a full disk, a locked database) the failure is logged and
/// `work` runs again later, waiting twice as long each time up to half a minute, until it
/// returns. `work` must therefore be safe to run again: it finds what is still to do.
void runRetrying(QObject *owner, std::chrono::milliseconds delay, QString what,
                 std::function<void()> work);

/// Runs `work` once the sandbox clock of `context` reaches `dueMs`, as `runRetrying` does. The
/// wait runs on the machine's clock, from which the sandbox's may move away: it looks at the
/// sandbox clock again every second at least, so that a clock set back weeks waits on and one
/// set forward is seen. `owner` must not outlive `context`.
void runWhenDue(QObject *owner, const SandboxContext &context, qint64 dueMs, QString what,
                std::function<void()> work);

} // namespace tovra::sandbox
