#pragma once

#include <QWidget>

#include <optional>

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::portfolio {

class PercentMark;
class PortfolioChangeNotifier;

/// Profit and loss by asset kind, and in total.
class PortfolioProfitLossV2 final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioProfitLossV2(PortfolioChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    struct Row
    {
        FigureLabel *amount = nullptr;
        PercentMark *percent = nullptr;
    };

    void render();

    PortfolioChangeNotifier &m_notifier;
    Row m_rows[3];
    Row m_total;
};

/// "+" before a positive figure while balances show; the hidden text while hidden.
[[nodiscard]] QString profitLossAmountText(std::optional<double> amount, double percent,
                                           bool hidden, bool signed_ = true);

} // namespace tovra::portfolio
