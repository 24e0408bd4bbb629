#pragma once

#include <QCoroTask>

class QObject;

namespace tovra {

/// Starts a top-level task from a Qt callback. Nothing escapes: an exception that ends the task
/// is shown by the failure presenter while `context` lives and a page started the task, and
/// otherwise recorded under the class name of `context`. A caller that handles its failures
/// catches them inside the task.
void launch(const QObject *context, QCoro::Task<> task);

/// The same for a task whose value nobody waits for (a pushed route's result, …).
template<class T> void launch(const QObject *context, QCoro::Task<T> task)
{
    launch(context, [](QCoro::Task<T> running) -> QCoro::Task<> {
        co_await std::move(running);
    }(std::move(task)));
}

} // namespace tovra
