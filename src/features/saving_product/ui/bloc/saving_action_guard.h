#pragma once

#include <QCoroTask>
#include <QElapsedTimer>

namespace tovra::saving_product {

/// One action per confirming control: a second start while one runs is refused, and what the
/// action opens at once waits out the rest of a double click, so that its second click lands on
/// the disabled control instead of closing or confirming the new dialog.
class SavingActionGuard
{
public:
    /// False while an action runs; otherwise the action starts now.
    [[nodiscard]] bool begin();
    void end() { m_running = false; }
    [[nodiscard]] bool running() const { return m_running; }
    /// When the action started, for `waitOutDoubleClick` after the guard may have gone.
    [[nodiscard]] QElapsedTimer started() const { return m_started; }

private:
    bool m_running = false;
    QElapsedTimer m_started;
};

/// Completes once a double click's interval has passed since `started`.
[[nodiscard]] QCoro::Task<> waitOutDoubleClick(QElapsedTimer started);

} // namespace tovra::saving_product
