/*
 * Lets a plain blocking test wait for a QCoro task. A driver coroutine awaits the task, stores its
 * value or exception in the caller's locals and then ends a local event loop, while `spin` runs
 * that loop under a time limit. The caller then rethrows the error or hands back the value.
 */
#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>

namespace tovra::test {

namespace detail {

// Catches what the task throws, because the exception has to reach the blocked caller and not stay
// in the driver's own task.
template<class T>
QCoro::Task<> drive(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error,
                    bool &done, QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> driveVoid(QCoro::Task<> task, std::exception_ptr &error, bool &done,
                               QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline void spin(bool &done, QEventLoop &loop, int timeoutMs)
{
    // QCoro tasks start at once, so one that never suspends is done before the loop runs. Its
    // `quit` came too early to count, and `exec` would then wait for the guard.
    if (done)
        return;
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    guard.start(timeoutMs);
    loop.exec();
    // A task that finished just as the guard fired still counts as finished.
    if (timedOut && !done)
        throw std::runtime_error("runTask: the task did not finish in time");
}

} // namespace detail

/// Runs `task` on the event loop until it finishes; rethrows what it threw.
template<class T> T runTask(QCoro::Task<T> task, int timeoutMs = 20000)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::drive(std::move(task), result, error, done, loop);
    detail::spin(done, loop, timeoutMs);
    if (error)
        std::rethrow_exception(error);
    // Holds a value here: a timeout has thrown in `spin` and a failure was rethrown above.
    return std::move(*result);
}

inline void runTask(QCoro::Task<> task, int timeoutMs = 20000)
{
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::driveVoid(std::move(task), error, done, loop);
    detail::spin(done, loop, timeoutMs);
    if (error)
        std::rethrow_exception(error);
}

/// Completes after `ms` milliseconds of real time, letting the event loop run meanwhile.
inline QCoro::Task<> sleepFor(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

/// Processes pending events (zero-delay timers, queued calls) a few rounds.
void drainEvents(int rounds = 3);

} // namespace tovra::test
