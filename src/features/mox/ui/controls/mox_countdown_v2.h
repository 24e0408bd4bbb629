#pragma once

#include "core/clock.h"
#include "features/mox/domain/mox_period.h"

#include <QWidget>

#include <chrono>
#include <functional>

class QVBoxLayout;

namespace tovra::mox {

/// Follows the contest period second by second; the builder draws each tick.
class MoxCountdownV2 final : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(MoxPeriod period, std::chrono::milliseconds remaining,
                                            QWidget *parent)>;

    explicit MoxCountdownV2(Builder builder, QWidget *parent = nullptr);

    [[nodiscard]] const MoxCountdownState &state() const { return m_state; }
    [[nodiscard]] bool isTicking() const { return m_timer.isActive(); }
    /// One step of the countdown against the contest's Vietnam-time clock.
    void tick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    Builder m_builder;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    MoxCountdownState m_state;
    TimerHandle m_timer;
    bool m_started = false;
};

} // namespace tovra::mox
