#pragma once

#include "features/portfolio/domain/portfolio_pending_order.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <functional>
#include <optional>

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tovra::market {
struct HoldingStock;
}

namespace tovra::portfolio {

class PortfolioChangeNotifier;
class PortfolioStockItem;

/// The securities tab: holdings and pending limit orders, one page per asset kind.
class PortfolioInvestingPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioInvestingPage(PortfolioChangeNotifier &notifier, QWidget *parent = nullptr);

    [[nodiscard]] int selectedPage() const { return m_selected; }
    void selectPage(int index);

private:
    /// What a page is built from; a change of anything else only updates its figures.
    struct PageRows
    {
        AssetsType kind = AssetsType::stock;
        QList<PortfolioPendingOrder> orders;
        QStringList holdings;

        bool operator==(const PageRows &) const = default;
    };

    void render();
    [[nodiscard]] PageRows pageRows(AssetsType kind) const;
    [[nodiscard]] QList<market::HoldingStock> holdingsOf(AssetsType kind) const;
    [[nodiscard]] QWidget *buildPage(const PageRows &rows);
    void updateFigures();

    PortfolioChangeNotifier &m_notifier;
    int m_selected = 0;
    QList<QPushButton *> m_chips;
    QVBoxLayout *m_pageHolder = nullptr;
    QWidget *m_page = nullptr;
    std::optional<PageRows> m_pageRows;
    QPushButton *m_mode = nullptr;
    QList<PortfolioStockItem *> m_items;
};

/// The picker of what the holdings' badges show.
class GainLossTypeSelection final : public QWidget
{
    Q_OBJECT

public:
    GainLossTypeSelection(GainLossType initial, std::function<void(GainLossType)> onChanged,
                          QWidget *parent = nullptr);

    /// Called with each picked mode.
    void setOnChanged(std::function<void(GainLossType)> onChanged);

private:
    void render();

    GainLossType m_type;
    std::function<void(GainLossType)> m_onChanged;
    QPushButton *m_total = nullptr;
    QPushButton *m_daily = nullptr;
};

} // namespace tovra::portfolio
