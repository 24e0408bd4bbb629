#pragma once

#include <QCoroTask>

#include <any>
#include <coroutine>
#include <memory>

namespace tovra {

/// The pending result of one route: completed once when the route is removed; a waiting task
/// resumes on a later turn of the event loop, after the route is gone.
class RouteResult
{
public:
    void complete(std::any value);
    [[nodiscard]] bool isCompleted() const { return m_completed; }
    [[nodiscard]] const std::any &value() const { return m_value; }

    /// Completes with the route's value.
    [[nodiscard]] static QCoro::Task<std::any> wait(std::shared_ptr<RouteResult> result);

private:
    struct Awaiter
    {
        std::shared_ptr<RouteResult> result;
        [[nodiscard]] bool await_ready() const noexcept { return result->m_completed; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { result->m_waiter = waiter; }
        std::any await_resume() const { return result->m_value; }
    };

    std::any m_value;
    bool m_completed = false;
    std::coroutine_handle<> m_waiter;
};

} // namespace tovra
