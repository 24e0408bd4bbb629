/*
 * Holds the portfolio tab's state and tells its listeners when it changes. Construction starts a
 * load of balance, holdings and savings, which applyLoads() checks and
 * migrateBalanceAndPortfolioToWallet() turns into a wallet; live prices then update that wallet in
 * place. mappingStockWithCompanySector() regroups the holdings after either and notifies.
 * Coroutines and delayed callbacks can outlive the object, so those that touch its members later
 * hold a QPointer and test it after each wait. User actions reach navigation and dialogs through
 * the injected dependencies alone.
 */
#include "features/portfolio/ui/portfolio_change_notifier.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/portfolio/domain/portfolio_figures.h"
#include "features/portfolio/domain/portfolio_sector_grouping.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_investing_page.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>
#include <QTimer>

namespace tovra::portfolio {

namespace {

const QString kDidChangePortfolios = QStringLiteral("didChangePortfolios");
const QString kDidUpdateOrderDetail = QStringLiteral("did_update_order_detail");
constexpr double kTitleScrollOffset = 130.0;

} // namespace

PortfolioChangeNotifier::PortfolioChangeNotifier(PortfolioTabDependencies dependencies,
                                                 QObject *parent)
    : CoreChangeNotifier(parent)
    , m_deps(std::move(dependencies))
    , m_investingRefresh(new RefreshController(this))
    , m_statisticsRefresh(new RefreshController(this))
    , m_scrollDebounce(new QTimer(this))
{
    m_scrollDebounce->setSingleShot(true);
    m_scrollDebounce->setInterval(200);
    // Compares with the flag on show only after 200 ms without scrolling, so passing the threshold
    // and coming back in that time notifies nobody.
    connect(m_scrollDebounce, &QTimer::timeout, this, [this] {
        if (m_pendingTitleFlag == m_showTitleBalance)
            return;
        m_showTitleBalance = m_pendingTitleFlag;
        notifyListeners();
    });

    m_gainLossType = m_deps.storedGainLoss;
    launch(this, load());
    subscribeNotificationCenter();
    if (m_deps.livePrices)
        listenStream(m_deps.livePrices().listen([this](const market::LivePrices &prices) {
            // Kept even while there is no wallet, so that the load that creates one can apply the
            // latest prices.
            m_liveStocks = prices;
            if (!m_wallet)
                return;
            // Most pushes move other symbols; the tab's figures only follow its holdings.
            const QList<market::HoldingStock> before = m_wallet->portfolio.holdings;
            // Changes the holdings in place, which is why `before` is a copy taken ahead of it.
            m_wallet->mappingToMarketPrice(prices.get());
            if (m_wallet->portfolio.holdings == before)
                return;
            mappingStockWithCompanySector(m_stockFilterType);
        }));
    // A BehaviorSubject replays its current value to a new listener, so this also picks up the
    // switch's state at startup. The comparison drops values already held, including the one
    // updateHideValue() sends out itself.
    listenStream(m_deps.hiddenBalance.stream().listen([this](const bool &hidden) {
        if (hidden == m_isHidden)
            return;
        m_isHidden = hidden;
        notifyListeners();
    }));
}

PortfolioChangeNotifier::~PortfolioChangeNotifier()
{
    dispose();
}

qint64 PortfolioChangeNotifier::totalAsset() const
{
    return portfolioTotalAsset(m_wallet, m_savingProfile);
}

qint64 PortfolioChangeNotifier::getTotalStockValueByFilter(StockFilterType kind) const
{
    if (!m_wallet)
        return 0;
    switch (kind) {
    case StockFilterType::normal:
        return m_wallet->stockNormalValue();
    case StockFilterType::cw:
        return m_wallet->stockCWValue();
    case StockFilterType::etf:
        return m_wallet->stockEtfValue();
    }
    // Reached only if `kind` holds a value outside the enumerators.
    return 0;
}

qint64 PortfolioChangeNotifier::totalStockValueByFilter() const
{
    return getTotalStockValueByFilter(m_stockFilterType);
}

// Balance and holdings are both required, and the first error among them fails the load; savings
// is optional. Each task has its own try block, so all three are awaited even after one throws. On
// failure the wallet from an earlier load stays in place and only m_loadFailed changes.
QCoro::Task<> PortfolioChangeNotifier::load()
{
    const QPointer<PortfolioChangeNotifier> self(this);
    launch(this, loadPendingOrders());
    // Started together, joined below.
    auto balanceTask = m_deps.balance.call();
    auto holdingsTask = m_deps.holdings.call();
    auto savingTask = m_deps.savingProfile();
    Loads loads;
    std::exception_ptr failure;
    try {
        loads.balance = co_await std::move(balanceTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        loads.holdings = co_await std::move(holdingsTask);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        loads.savingProfile = co_await std::move(savingTask);
    } catch (...) {
        // Recorded separately, so applyLoads() can tell a failed request from a profile that came
        // back empty.
        loads.savingFailed = true;
        if (self)
            trackError(std::current_exception());
    }
    // The object may have been destroyed during the waits, and everything below uses its members.
    if (!self)
        co_return;
    if (failure) {
        trackError(failure);
        m_loadFailed = true;
        notifyListeners();
    } else {
        applyLoads(std::move(loads));
    }
}

// load() keeps request errors to itself and reports them through m_loadFailed, so both refresh
// controllers are completed after a failed load as well as after a good one.
QCoro::Task<> PortfolioChangeNotifier::refreshData()
{
    const QPointer<PortfolioChangeNotifier> self(this);
    co_await load();
    if (!self)
        co_return;
    m_investingRefresh->refreshCompleted();
    m_statisticsRefresh->refreshCompleted();
}

// Replaces the list without notifying; cancelLoOrder() and the order subscription await it and
// notify themselves.
QCoro::Task<> PortfolioChangeNotifier::loadPendingOrders()
{
    if (!m_deps.pendingLoOrders)
        co_return;
    const QPointer<PortfolioChangeNotifier> self(this);
    auto request = m_deps.pendingLoOrders();
    QList<PortfolioPendingOrder> orders;
    try {
        orders = co_await std::move(request);
    } catch (...) {
        // The list keeps what it showed.
        if (self)
            trackError(std::current_exception());
        co_return;
    }
    if (self)
        m_pendingLoOrders = std::move(orders);
}

// Savings are stored first because the total and the asset shares computed later read
// m_savingProfile. A status other than 200 or a missing body fails the load, and a balance without
// an account number marks the user as having no account; neither case touches the wallet.
void PortfolioChangeNotifier::applyLoads(Loads loads)
{
    // A failed savings load keeps the profile shown before.
    if (!loads.savingFailed)
        m_savingProfile = std::move(loads.savingProfile);
    const auto &balance = loads.balance.data();
    m_loadFailed = loads.balance.statusCode() != 200 || !balance ||
                   loads.holdings.statusCode() != 200 || !loads.holdings.data();
    if (m_loadFailed) {
        notifyListeners();
        return;
    }
    if (!balance->accountNo) {
        m_hasNoAccount = true;
        notifyListeners();
        return;
    }
    migrateBalanceAndPortfolioToWallet(*balance, *loads.holdings.data());
}

// Missing balance amounts count as 0. The steps depend on each other: totalAsset() reads m_wallet,
// so the wallet is stored before the shares are computed.
void PortfolioChangeNotifier::migrateBalanceAndPortfolioToWallet(const BalanceOverview &balance,
                                                                 market::Portfolio holdings)
{
    market::Wallet wallet =
        market::Wallet::create({balance.amount.value_or(0), balance.pendingAmount.value_or(0),
                                balance.blockAmount.value_or(0)},
                               std::move(holdings));
    wallet.initialize();
    // Applies the last prices received, so the rebuilt wallet does not wait for the next push to
    // show them.
    if (m_liveStocks)
        wallet.mappingToMarketPrice(m_liveStocks.get());
    m_wallet = std::move(wallet);
    m_assetsMapping = portfolioAssetsMapping(*m_wallet, m_savingProfile, totalAsset());
    // Published before the regrouping below notifies listeners, so one that reads the shared
    // wallet finds the new one.
    if (m_deps.publishWallet)
        m_deps.publishWallet(*m_wallet);
    mappingStockWithCompanySector(m_stockFilterType);
    // A missing savings profile is passed as nullopt, keeping it apart from a known fixed amount
    // of 0.
    if (m_deps.walletRebuilt)
        m_deps.walletRebuilt(qint64(m_wallet->getTotalValue()),
                             m_savingProfile
                                 ? std::optional<qint64>(m_savingProfile->fixedSavingAmount())
                                 : std::nullopt);
}

// Makes `kind` the current filter, rebuilds both sector lists from the wallet and notifies in each
// case. Without a wallet both lists become empty.
void PortfolioChangeNotifier::mappingStockWithCompanySector(StockFilterType kind)
{
    m_stockFilterType = kind;
    auto grouping = m_wallet ? groupHoldingsBySector(*m_wallet, kind) : SectorGrouping{};
    m_sectors = std::move(grouping.sectors);
    m_sectorHoldings = std::move(grouping.sectorHoldings);
    notifyListeners();
}

// Computes the top sectors for any filter without changing the current one or notifying.
QList<AssetsChartSector>
PortfolioChangeNotifier::filterStockWithCompanySector(StockFilterType kind) const
{
    return m_wallet ? topSectors(*m_wallet, kind) : QList<AssetsChartSector>();
}

void PortfolioChangeNotifier::goSectorDetail(const AssetsChartSector &sector)
{
    if (!m_wallet)
        return;
    QList<market::HoldingStock> holdings;
    // A sector name with no group leaves `holdings` empty, and the page is opened all the same.
    for (const auto &[name, members] : std::as_const(m_sectorHoldings))
        if (name == sector.sector)
            holdings = members;
    m_deps.navigator.goSectorDetail(sector, holdings, *m_wallet);
}

void PortfolioChangeNotifier::updateHideValue()
{
    // Flipped before it is sent on, so the listener on the subject sees an equal value and does
    // not notify a second time.
    m_isHidden = !m_isHidden;
    m_deps.hiddenBalance.add(m_isHidden);
    notifyListeners();
}

void PortfolioChangeNotifier::onScrolled(double offset)
{
    // Only the wanted state is stored here; each scroll event restarts the 200 ms wait before it
    // takes effect.
    m_pendingTitleFlag = offset > kTitleScrollOffset;
    m_scrollDebounce->start();
}

void PortfolioChangeNotifier::setGainLossType(GainLossType type)
{
    if (type == m_gainLossType)
        return;
    m_gainLossType = type;
    notifyListeners();
}

QCoro::Task<> PortfolioChangeNotifier::showGainLossPicker(GainLossTypeSelection *sheet)
{
    const QPointer<PortfolioChangeNotifier> self(this);
    // The sheet may call back after the notifier is gone, so the callback holds a QPointer.
    // Picking the type already set does nothing and leaves the sheet open.
    sheet->setOnChanged([self](GainLossType type) {
        if (!self || type == self->m_gainLossType)
            return;
        self->setGainLossType(type);
        // The new choice stays visible for 300 ms before the sheet closes. With the notifier as
        // context object, the timer does not fire once it has been destroyed.
        QTimer::singleShot(300, self, [self] {
            if (self && self->m_deps.closeSheet)
                self->m_deps.closeSheet();
        });
    });
    if (m_deps.showSheet)
        m_deps.showSheet(sheet);
    co_return;
}

QCoro::Task<> PortfolioChangeNotifier::cancelLoOrder(PortfolioPendingOrder order)
{
    const QPointer<PortfolioChangeNotifier> self(this);
    // The copy keeps the callbacks usable if the notifier is destroyed while the dialog or the
    // request is open; the loading indicator is then still taken down.
    const auto deps = m_deps;
    auto asking = deps.confirmCancel();
    const bool confirmed = co_await std::move(asking);
    if (!confirmed)
        co_return;
    deps.loading(true);
    // Kept for later because loading(false) must run on both outcomes, and C++ does not allow
    // co_await inside a catch handler, which the reload below needs.
    std::exception_ptr failure;
    try {
        auto cancel = deps.cancelOrder(order.id);
        co_await std::move(cancel);
    } catch (...) {
        failure = std::current_exception();
    }
    deps.loading(false);
    if (!failure) {
        // The tab's snackBar callback passes this text through i18n(), so it also serves as the
        // lookup key.
        deps.snackBar(QStringLiteral("Cancelation submited"));
        if (!self)
            co_return;
        // Removed locally by id, without another request.
        self->m_pendingLoOrders.removeIf(
            [&order](const PortfolioPendingOrder &shown) { return shown.id == order.id; });
        self->notifyListeners();
        co_return;
    }
    deps.showError(failure);
    // A refusal may mean the order is done already (matched or cancelled): the list shows
    // what the backend holds now rather than a card still waiting.
    if (!self)
        co_return;
    auto reloading = self->loadPendingOrders();
    co_await std::move(reloading);
    if (self)
        self->notifyListeners();
}

// Looks up warrant terms before opening the detail. A symbol without terms still opens it, with
// nullopt; a failed lookup shows the error and stays on the page. After the copy of the
// dependencies no member is used, so no QPointer is needed.
QCoro::Task<> PortfolioChangeNotifier::toStockDetail(QString symbol)
{
    const auto deps = m_deps;
    deps.loading(true);
    std::optional<market::CWDetail> terms;
    std::exception_ptr failure;
    try {
        auto lookup = deps.warrantTerms(symbol);
        terms = co_await std::move(lookup);
    } catch (...) {
        failure = std::current_exception();
    }
    deps.loading(false);
    if (failure)
        deps.showError(failure);
    else
        deps.navigator.toStockDetail(symbol, terms);
}

void PortfolioChangeNotifier::toTrading(const market::HoldingStock &holding)
{
    // Stays empty when no prices have arrived or the symbol is not among them. The found stock is
    // copied, so the quote does not depend on m_liveStocks.
    std::optional<market::Stock> quote;
    if (m_liveStocks)
        if (const auto *stock = m_liveStocks->find(holding.stockSymbol))
            quote = *stock;
    m_deps.navigator.toTrading(holding, quote);
}

void PortfolioChangeNotifier::subscribeNotificationCenter()
{
    NotificationCenter::subscribe(
        kDidChangePortfolios, this,
        [self = QPointer<PortfolioChangeNotifier>(this)](const QVariant &) {
            if (self)
                launch(self, self->refreshData());
        });
    NotificationCenter::subscribe(
        kDidUpdateOrderDetail, this,
        [self = QPointer<PortfolioChangeNotifier>(this)](const QVariant &payload) {
            // Without an isLimitOrder hook, no order update triggers a reload.
            if (!self || !self->m_deps.isLimitOrder || !self->m_deps.isLimitOrder(payload))
                return;
            // `holder` is a parameter, not a capture, because a coroutine copies its parameters
            // into its frame, whereas captures live in the lambda object, a temporary that is gone
            // after this statement.
            launch(self, [](QPointer<PortfolioChangeNotifier> holder) -> QCoro::Task<> {
                co_await holder->loadPendingOrders();
                if (holder)
                    holder->notifyListeners();
            }(self));
        });
}

// Can be called more than once: PortfolioTab calls it before the destructor does, and the check
// makes the second call a no-op. Stopping the timer keeps a pending title change from notifying
// after disposal.
void PortfolioChangeNotifier::dispose()
{
    if (isDisposed())
        return;
    NotificationCenter::unsubscribe(kDidChangePortfolios, this);
    NotificationCenter::unsubscribe(kDidUpdateOrderDetail, this);
    m_scrollDebounce->stop();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::portfolio
