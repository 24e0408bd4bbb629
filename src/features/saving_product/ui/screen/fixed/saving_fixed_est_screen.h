#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

class SavingEstimateTool;
class SvProductNavigator;

/// "/saving_est": a new fixed-term contract's amount, profit and renew method.
class SavingFixedEstScreen final : public QWidget
{
public:
    SavingFixedEstScreen(qint64 availableCash, std::unique_ptr<SvProductNavigator> navigator,
                         NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~SavingFixedEstScreen() override;

    /// Why the amount cannot go on, first failing test first; none when it can.
    [[nodiscard]] static std::optional<QString> continueError(qint64 amount, qint64 availableCash);

    [[nodiscard]] QLineEdit *amountField() const { return m_amount; }
    [[nodiscard]] qint64 amount() const { return m_value; }
    [[nodiscard]] qint64 estimatedProfit() const { return m_profit; }

private:
    void readAmount();
    void render();
    void onContinue();

    qint64 m_availableCash;
    std::unique_ptr<SvProductNavigator> m_navigator;
    NavigationServiceType &m_navigation;
    QLineEdit *m_amount;
    SavingEstimateTool *m_tool;
    qint64 m_value = 0;
    qint64 m_profit = 0;
    SvRenew m_renew = SvRenew::RenewTotal;
};

} // namespace tovra::saving_product
