#pragma once

#include "core/rx/subject.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::portfolio {

class PortfolioTotalBalanceChangeNotifier;
struct PortfolioTotalBalanceDependencies;

/// The card's dependencies from the registries of the portfolio, the market and savings.
[[nodiscard]] PortfolioTotalBalanceDependencies
portfolioTotalBalanceDependencies(rx::BehaviorSubject<bool> &hiddenBalance,
                                  std::function<QString()> fullName);

/// The home's total-assets card: the greeting, the total, the securities and the savings, and
/// the eye that hides every amount of the application. Owns its state holder.
class PortfolioTotalBalance final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioTotalBalance(PortfolioTotalBalanceDependencies dependencies,
                                   QWidget *parent = nullptr);
    ~PortfolioTotalBalance() override;

    [[nodiscard]] PortfolioTotalBalanceChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] QString greetingText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString stockText() const;
    [[nodiscard]] bool savingsShown() const;
    [[nodiscard]] QString savingsText() const;
    [[nodiscard]] QToolButton *eyeButton() const { return m_eye; }

    /// "Chào " and the last word of the full name.
    [[nodiscard]] static QString greeting(const QString &fullName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    std::unique_ptr<PortfolioTotalBalanceChangeNotifier> m_notifier;
    QLabel *m_greeting = nullptr;
    QToolButton *m_eye = nullptr;
    /// What the eye shows, so that a price push does not read its picture again.
    std::optional<bool> m_eyeCrossed;
    FigureLabel *m_total = nullptr;
    FigureLabel *m_stock = nullptr;
    QWidget *m_savingsLabel = nullptr;
    FigureLabel *m_savings = nullptr;
};

} // namespace tovra::portfolio
