#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace tovra::sandbox {

/// Runs `work` once after `delay`, on `owner`'s thread and lifetime. Nothing escapes into the
/// event loop: when `work` throws (a full disk, a locked database) the failure is logged and
/// `work` runs again later, waiting twice as long each time up to half a minute, until it
/// returns. `work` must therefore be safe to run again: it finds what is still to do.
void runRetrying(QObject *owner, std::chrono::milliseconds delay, QString what,
                 std::function<void()> work);

} // namespace tovra::sandbox
