#pragma once

#include "core/clock.h"
#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include <QWidget>

class QVariantAnimation;

namespace tovra::quiz {

/// The dial with its needle, which swings from "Low" to the risk appetite's angle once, 200 ms
/// after the gauge is first shown, on a bounce-out curve over one second.
class RiskGauge final : public QWidget
{
    Q_OBJECT

public:
    explicit RiskGauge(const watch_list::QuizResult &result, QWidget *parent = nullptr);

    /// index × π/4 − π/2, in radians; 0 points up, positive turns clockwise.
    [[nodiscard]] static double endAngle(int appetiteIndex);
    static constexpr double kStartAngle = -1.5707963267948966;

    [[nodiscard]] double angle() const { return m_angle; }
    [[nodiscard]] bool hasStarted() const { return m_started; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_rotate = nullptr;
    double m_angle = kStartAngle;
    bool m_shownOnce = false;
    bool m_started = false;
    TimerHandle m_delay;
};

} // namespace tovra::quiz
