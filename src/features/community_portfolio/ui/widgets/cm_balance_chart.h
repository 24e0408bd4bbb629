#pragma once

#include "core/clock.h"
#include "features/community_portfolio/domain/cm_balance_period.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::community_portfolio {

/// A community user's balance history as a filled spline, without axes. A press shows the
/// trackball at the nearest point and reports it while it moves; the release is reported and
/// the trackball goes 500 ms later.
class CmBalanceChart final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        CmBalancePeriod period;
        std::function<void(const CmBalancePoint &)> onPoint;
        std::function<void()> onRelease;
    };

    static constexpr std::chrono::milliseconds kTrackballHideDelay{500};

    explicit CmBalanceChart(Args args, QWidget *parent = nullptr);

    /// The value axis: the lowest value less 1 %, the highest plus 0.5 %.
    [[nodiscard]] double axisMinimum() const { return m_minimum; }
    [[nodiscard]] double axisMaximum() const { return m_maximum; }
    /// The point under the trackball while it shows.
    [[nodiscard]] std::optional<int> trackballIndex() const { return m_trackball; }
    /// "dd/MM HH:mm" of the trackball's point in Vietnam time; empty while hidden.
    [[nodiscard]] QString trackballLabel() const;
    /// Where point `index` is drawn.
    [[nodiscard]] QPointF pointPosition(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void track(qreal x);
    [[nodiscard]] int indexAt(qreal x) const;

    Args m_args;
    double m_minimum = 0;
    double m_maximum = 0;
    std::optional<int> m_trackball;
    TimerHandle m_hide;
};

} // namespace tovra::community_portfolio
