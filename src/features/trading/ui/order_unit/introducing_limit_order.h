#pragma once

#include <QWidget>

#include <functional>

namespace tovra::trading {

/// The sheet that explains the limit order; its button closes it, then starts one.
class IntroducingLimitOrder final : public QWidget
{
    Q_OBJECT

public:
    IntroducingLimitOrder(std::function<void()> onClose, std::function<void()> onTrade,
                          QWidget *parent = nullptr);
};

} // namespace tovra::trading
