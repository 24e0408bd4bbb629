#pragma once

#include "features/market/domain/model/stock.h"

#include <QWidget>

#include <array>

namespace tovra::market {

/// Bar widths of the three order-book levels, in logical pixels: a level's share of the side's
/// volume scaled by 0.75 for bids and 1.25 for offers, never below 3.
struct OrderBookBarWidths
{
    std::array<double, 3> bid{};
    std::array<double, 3> offer{};
};
[[nodiscard]] OrderBookBarWidths orderBookBarWidths(const std::array<StockOrderBook, 3> &levels);

/// The three levels of the live quote, best first: bids left of the centre, offers right.
class StockOrderBookView final : public QWidget
{
    Q_OBJECT

public:
    explicit StockOrderBookView(QWidget *parent = nullptr);

    /// Rebuilds only when the levels differ from the shown ones.
    void setLevels(const std::array<StockOrderBook, 3> &levels);
    [[nodiscard]] const OrderBookBarWidths &widths() const { return m_widths; }
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int kRowHeight = 28;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<StockOrderBook, 3> m_levels{};
    OrderBookBarWidths m_widths = orderBookBarWidths({});
};

} // namespace tovra::market
