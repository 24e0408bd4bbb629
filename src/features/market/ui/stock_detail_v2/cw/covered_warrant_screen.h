#pragma once

#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/ui/stock_detail_v2/stock_screen_hooks.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace tovra {
class ActivityIndicator;
class NavigationServiceType;
class NestedScrollView;
class TovraAppBar;
class TovraTabBar;
} // namespace tovra

namespace tovra::market {

class CWChart;
class StockChangeNotifier;
class StockHelpActions;

/// A covered warrant's own page: its terms and profit chart, its statistics and the community,
/// with a trade bar. It shares the stock page's state holder, which it owns.
class CoveredWarrantScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> onBack;
        /// The watch-list sheet for the one symbol.
        std::function<void(QString)> addToWatchList;
        std::function<void(StockTradeRequest)> openTrading;
        /// The community tab was opened.
        std::function<void(QString)> onCommunityTab;
        /// The community's posts about the symbol, as the stock page shows them.
        std::function<QWidget *(QString symbol, QWidget *parent)> communityTab;
    };

    /// `services` holds what the notifier's dependencies live in; it is released after the
    /// notifier.
    CoveredWarrantScreen(std::shared_ptr<const void> services,
                         std::unique_ptr<StockChangeNotifier> notifier,
                         NavigationServiceType &navigation, Hooks hooks, QWidget *parent = nullptr);
    ~CoveredWarrantScreen() override;

    [[nodiscard]] StockChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] QPushButton *buyButton() const { return m_buy; }
    [[nodiscard]] QPushButton *sellButton() const { return m_sell; }
    [[nodiscard]] QWidget *tradeSpinner() const;
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabs; }
    [[nodiscard]] bool isLoadingShown() const;
    /// The bar's title shows the price and change in place of the company name.
    [[nodiscard]] bool isTitleCollapsed() const { return m_collapsed; }
    [[nodiscard]] NestedScrollView *body() const { return m_body; }
    [[nodiscard]] QLabel *titleSubtitle() const { return m_name; }

    /// The pause after the last scroll before the title follows the offset.
    static constexpr int kTitleDebounceMs = 100;

    void buyClick();
    void sellClick();

private:
    void render();
    void trade(bool isBuy);
    [[nodiscard]] QWidget *buildOverview();

    std::shared_ptr<const void> m_services;
    std::unique_ptr<StockChangeNotifier> m_notifier;
    std::unique_ptr<StockHelpActions> m_actions;
    Hooks m_hooks;
    QWidget *m_loading = nullptr;
    NestedScrollView *m_body = nullptr;
    TovraAppBar *m_header = nullptr;
    QLabel *m_symbol = nullptr;
    QLabel *m_exchange = nullptr;
    /// The company name, or the price and change once collapsed.
    QLabel *m_name = nullptr;
    QToolButton *m_question = nullptr;
    bool m_collapsed = false;
    QTimer *m_scrollDebounce = nullptr;
    QPushButton *m_star = nullptr;
    TovraTabBar *m_tabs = nullptr;
    QPointer<CWChart> m_chart;
    QWidget *m_tradeBar = nullptr;
    ActivityIndicator *m_tradeSpinner = nullptr;
    QPushButton *m_buy = nullptr;
    QPushButton *m_sell = nullptr;
};

} // namespace tovra::market
