#pragma once

#include <QWidget>

#include <functional>

namespace tovra::trading {

/// What the market price of a market order is; a dialog closed by its one button.
class BuySellMarketPrice final : public QWidget
{
    Q_OBJECT

public:
    explicit BuySellMarketPrice(std::function<void()> onClose, QWidget *parent = nullptr);
};

} // namespace tovra::trading
