/*
 * Refuses a second start while an action runs, and sleeps for whatever part of the platform's
 * double-click interval is left since the action began.
 */
#include "features/saving_product/ui/bloc/saving_action_guard.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QStyleHints>

#include <chrono>

namespace tovra::saving_product {

bool SavingActionGuard::begin()
{
    if (m_running)
        return false;
    m_running = true;
    m_started.start();
    return true;
}

QCoro::Task<> waitOutDoubleClick(QElapsedTimer started)
{
    // With a 400 ms interval and 150 ms elapsed, 250 ms remain.
    const qint64 left =
        QGuiApplication::styleHints()->mouseDoubleClickInterval() - started.elapsed();
    if (left <= 0)
        co_return;
    const std::chrono::milliseconds wait(left);
    co_await QCoro::sleepFor(wait);
}

} // namespace tovra::saving_product
