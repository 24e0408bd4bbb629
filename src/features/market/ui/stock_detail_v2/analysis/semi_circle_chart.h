#pragma once

#include "features/market/domain/model/stock_detail_records.h"

#include <QWidget>

namespace tovra::market {

/// The needle's angle in degrees, clockwise from upright: +80 for all buys, -80 for all sells.
/// Without any signal the needle stands upright on "Hold".
[[nodiscard]] double signalAngleDegrees(const TechnicalIndicatorValue &value);

/// A half-circle gauge whose needle shows the balance of buy and sell signals.
class SemiCircleChart final : public QWidget
{
    Q_OBJECT

public:
    explicit SemiCircleChart(TechnicalIndicatorValue technicalIndicatorValue,
                             QWidget *parent = nullptr);

    void setValue(const TechnicalIndicatorValue &value);
    [[nodiscard]] double needleDegrees() const { return signalAngleDegrees(m_value); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TechnicalIndicatorValue m_value;
};

} // namespace tovra::market
