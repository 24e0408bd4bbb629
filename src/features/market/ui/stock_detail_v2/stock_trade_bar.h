#pragma once

#include <QWidget>

class QStackedLayout;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::market {

class StockChangeNotifier;

/// The bottom bar: a spinner until the portfolio and the live quote are there, then Buy, and
/// Sell beside it when the wallet holds the stock.
class StockTradeBar final : public QWidget
{
    Q_OBJECT

public:
    explicit StockTradeBar(StockChangeNotifier &notifier, QWidget *parent = nullptr);

    void render();
    [[nodiscard]] RoundedTovraButton *buyButton() const { return m_buy; }
    [[nodiscard]] RoundedTovraButton *sellButton() const { return m_sell; }
    [[nodiscard]] bool showsSpinner() const;

Q_SIGNALS:
    void buyRequested();
    void sellRequested();

private:
    StockChangeNotifier &m_notifier;
    QStackedLayout *m_stack = nullptr;
    RoundedTovraButton *m_buy = nullptr;
    RoundedTovraButton *m_sell = nullptr;
};

} // namespace tovra::market
