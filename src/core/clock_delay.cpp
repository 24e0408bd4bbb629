/*
 * Turns a single-shot timer into an awaitable; the handle lives in the coroutine frame across
 * co_await, since destroying it would cancel the timer.
 */
#include "core/clock_delay.h"

#include "core/clock.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace tovra {

QCoro::Task<> clockDelay(std::chrono::milliseconds delay)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    const TimerHandle timer = clock().singleShot(delay, [promise] { promise->finish(); });
    co_await done;
}

} // namespace tovra
