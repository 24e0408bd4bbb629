/*
 * Runs work from the event loop through single-shot timers, and after a throw runs it again with a
 * growing wait. Both entry points end in the same scheduling step, which re-arms itself from its
 * own callback, so one piece of work has at most one timer pending. Waiting for a sandbox clock
 * time is built on that as a chain of short waits, each looking at the clock before it acts.
 */
#include "sandbox_retrying_timer.h"

#include "sandbox_context.h"
#include "sandbox_durations.h"

#include "core/debug_log.h"

#include <QTimer>

#include <algorithm>
#include <exception>

namespace tovra::sandbox {

namespace {

constexpr std::chrono::milliseconds kFirstRetry{1000};
constexpr std::chrono::milliseconds kLongestRetry{30'000};
constexpr qint64 kDueCheckMs = 1000;

void schedule(QObject *owner, std::chrono::milliseconds delay, std::chrono::milliseconds retry,
              QString what, std::function<void()> work)
{
    QTimer::singleShot(timerIntervalMs(delay.count()), owner,
                       [owner, retry, what = std::move(what), work = std::move(work)]() mutable {
                           try {
                               work();
                               return;
                           } catch (const std::exception &e) {
                               debugLog(QStringLiteral("sandbox: %1 failed (%2); again in %3 s")
                                            .arg(what, QString::fromUtf8(e.what()))
                                            .arg(retry.count() / 1000));
                           } catch (...) {
                               debugLog(QStringLiteral("sandbox: %1 failed; again in %2 s")
                                            .arg(what)
                                            .arg(retry.count() / 1000));
                           }
                           // The waits after failures are 1, 2, 4, 8, 16 and then 30 s, as
                           // doubling 16 to 32 meets the cap.
                           schedule(owner, retry, std::min(retry * 2, kLongestRetry),
                                    std::move(what), std::move(work));
                       });
}

} // namespace

void runRetrying(QObject *owner, std::chrono::milliseconds delay, QString what,
                 std::function<void()> work)
{
    // A due time already past gives a negative delay, which becomes 0: the work still starts from
    // the event loop, not inside this call.
    schedule(owner, std::max(delay, std::chrono::milliseconds(0)), kFirstRetry, std::move(what),
             std::move(work));
}

void runWhenDue(QObject *owner, const SandboxContext &context, qint64 dueMs, QString what,
                std::function<void()> work)
{
    const qint64 wait = std::min(dueMs - context.nowMs(), kDueCheckMs);
    runRetrying(owner, std::chrono::milliseconds(wait), what,
                [owner, &context, dueMs, what, work = std::move(work)] {
                    // The callback may run again after a throw, so it passes on copies and keeps
                    // its own `what` and `work`.
                    if (context.nowMs() < dueMs)
                        runWhenDue(owner, context, dueMs, what, work);
                    else
                        work();
                });
}

} // namespace tovra::sandbox
