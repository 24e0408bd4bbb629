#pragma once

#include "features/trading/domain/trading_types.h"

#include <QWidget>

#include <functional>

namespace tovra::trading {

/// The full-screen choice of how to trade: a market order by money or by shares, or a limit
/// order. Keeps no state; the choice goes to `onSelected`, then the picker closes.
class BuySellOrderUnit final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        OrderBuySell side = OrderBuySell::Buy;
        BuySellOptionSelected onSelected;
        /// Closes the picker (the navigation's pop).
        std::function<void()> close;
        /// Shows the limit-order introduction sheet built from its content.
        std::function<void(QWidget *sheet)> showSheet;
        /// Closes the introduction sheet.
        std::function<void()> closeSheet;
    };

    explicit BuySellOrderUnit(Args args, QWidget *parent = nullptr);

    /// The limit-order introduction sheet, as its question mark opens it.
    [[nodiscard]] QWidget *makeIntroducingLimitOrder();

private:
    void choose(const BuySellOptionDto &option);

    Args m_args;
};

} // namespace tovra::trading
