#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/subject.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_pending_order.h"
#include "features/portfolio/domain/portfolio_types.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>
#include <QHash>

#include <functional>
#include <optional>

class QTimer;

namespace tovra {
class RefreshController;
}

namespace tovra::portfolio {

class GainLossTypeSelection;
class GetBalanceOverviewUseCase;
class GetPortfoliosUseCase;
class PortfolioNavigator;

/// What the tab takes from its neighbours; the orders and the savings are other features.
struct PortfolioTabDependencies
{
    GetBalanceOverviewUseCase &balance;
    GetPortfoliosUseCase &holdings;
    PortfolioNavigator &navigator;
    /// Throws on failure.
    std::function<QCoro::Task<saving_product::SavingProfileV2>()> savingProfile;
    std::function<rx::Stream<market::LivePrices>()> livePrices;
    /// The application-wide hide-balances switch.
    rx::BehaviorSubject<bool> &hiddenBalance;
    /// The first page of pending limit orders; throws on failure.
    std::function<QCoro::Task<QList<PortfolioPendingOrder>>()> pendingLoOrders;
    /// Throws on failure.
    std::function<QCoro::Task<>(QString orderId)> cancelOrder;
    /// A symbol's warrant terms for the detail page; throws on failure.
    std::function<QCoro::Task<std::optional<market::CWDetail>>(QString symbol)> warrantTerms;
    /// Asks before cancelling; shows the loading overlay, snack bars and errors.
    std::function<QCoro::Task<bool>()> confirmCancel;
    std::function<void(bool showing)> loading;
    std::function<void(QString message)> snackBar;
    std::function<void(QString message)> messageDialog;
    /// Opens a modal bottom sheet (owning it) and closes the top one.
    std::function<void(QWidget *sheet)> showSheet;
    std::function<void()> closeSheet;
    std::function<void(std::exception_ptr error)> showError;
    /// Whether a "did_update_order_detail" payload is a limit order.
    std::function<bool(const QVariant &payload)> isLimitOrder;
    GainLossType storedGainLoss = GainLossType::total;
    /// Writes the main wallet slot order entry and stock detail read.
    std::function<void(const market::Wallet &)> publishWallet;
    /// Told of every rebuilt wallet with the fixed savings beside it.
    std::function<void(qint64 walletTotal, std::optional<qint64> fixedSavings)> walletRebuilt;
};

/// State of the portfolio tab; outlives the widgets that show it.
class PortfolioChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit PortfolioChangeNotifier(PortfolioTabDependencies dependencies,
                                     QObject *parent = nullptr);
    ~PortfolioChangeNotifier() override;

    [[nodiscard]] bool hasNoAccount() const { return m_hasNoAccount; }
    /// The last load's balance or holdings did not arrive whole; its figures would be a lie.
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] bool isHidden() const { return m_isHidden; }
    [[nodiscard]] bool showTitleBalance() const { return m_showTitleBalance; }
    [[nodiscard]] StockFilterType stockFilterType() const { return m_stockFilterType; }
    [[nodiscard]] GainLossType gainLossType() const { return m_gainLossType; }
    [[nodiscard]] const std::optional<market::Wallet> &wallet() const { return m_wallet; }
    [[nodiscard]] const std::optional<saving_product::SavingProfileV2> &savingProfile() const
    {
        return m_savingProfile;
    }
    [[nodiscard]] const QList<AssetsMapping> &assetsMapping() const { return m_assetsMapping; }
    [[nodiscard]] const QList<AssetsChartSector> &sectors() const { return m_sectors; }
    [[nodiscard]] const SectorHoldings &sectorHoldings() const { return m_sectorHoldings; }
    [[nodiscard]] const QList<PortfolioPendingOrder> &pendingLoOrders() const
    {
        return m_pendingLoOrders;
    }
    [[nodiscard]] const market::LivePrices &liveStocks() const { return m_liveStocks; }

    [[nodiscard]] qint64 totalAsset() const;
    [[nodiscard]] qint64 getTotalStockValueByFilter(StockFilterType kind) const;
    [[nodiscard]] qint64 totalStockValueByFilter() const;

    [[nodiscard]] RefreshController &investingRefreshController() { return *m_investingRefresh; }
    [[nodiscard]] RefreshController &statisticsRefreshController() { return *m_statisticsRefresh; }

    /// Reloads everything; both refresh indicators end whatever the loads gave.
    [[nodiscard]] QCoro::Task<> refreshData();
    void updateHideValue();
    /// The statistics page's scroll offset; the title follows after 200 ms of quiet.
    void onScrolled(double offset);
    void setGainLossType(GainLossType type);
    /// Shows the mode picker; a new mode applies at once and the sheet closes 300 ms later.
    [[nodiscard]] QCoro::Task<> showGainLossPicker(GainLossTypeSelection *sheet);
    void mappingStockWithCompanySector(StockFilterType kind);
    [[nodiscard]] QList<AssetsChartSector> filterStockWithCompanySector(StockFilterType kind) const;
    void goSectorDetail(const AssetsChartSector &sector);
    [[nodiscard]] QCoro::Task<> cancelLoOrder(PortfolioPendingOrder order);
    [[nodiscard]] QCoro::Task<> toStockDetail(QString symbol);
    void toTrading(const market::HoldingStock &holding);
    [[nodiscard]] PortfolioNavigator &navigator() { return m_deps.navigator; }
    [[nodiscard]] const PortfolioTabDependencies &dependencies() const { return m_deps; }

    void dispose() override;

private:
    struct Loads
    {
        BaseResponse<BalanceOverview> balance{std::nullopt, -1};
        BaseResponse<market::Portfolio> holdings{std::nullopt, -1};
        std::optional<saving_product::SavingProfileV2> savingProfile;
        bool savingFailed = false;
    };

    [[nodiscard]] QCoro::Task<> load();
    [[nodiscard]] QCoro::Task<> loadPendingOrders();
    void applyLoads(Loads loads);
    void migrateBalanceAndPortfolioToWallet(const BalanceOverview &balance,
                                            market::Portfolio holdings);
    void subscribeNotificationCenter();

    PortfolioTabDependencies m_deps;
    bool m_hasNoAccount = false;
    bool m_loadFailed = false;
    bool m_isHidden = false;
    bool m_showTitleBalance = false;
    bool m_pendingTitleFlag = false;
    StockFilterType m_stockFilterType = StockFilterType::normal;
    GainLossType m_gainLossType = GainLossType::daily;
    std::optional<market::Wallet> m_wallet;
    std::optional<saving_product::SavingProfileV2> m_savingProfile;
    market::LivePrices m_liveStocks;
    QList<AssetsMapping> m_assetsMapping;
    QList<AssetsChartSector> m_sectors;
    SectorHoldings m_sectorHoldings;
    QList<PortfolioPendingOrder> m_pendingLoOrders;
    RefreshController *m_investingRefresh = nullptr;
    RefreshController *m_statisticsRefresh = nullptr;
    QTimer *m_scrollDebounce = nullptr;
};

} // namespace tovra::portfolio
