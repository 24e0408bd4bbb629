/*
 * Keeps a wallet, its allocation, pending orders and chart points, and reloads them when a
 * RefreshData event arrives. Notifications reach the handlers as queued events; a settled order is
 * also taken off the pending list at once. A refresh loads the wallet first and then the chart,
 * while the pending orders load on their own. Emitted states carry a kind and a serial and no
 * data, so the fields must be written before the matching emission.
 */
#include "features/portfolio/ui/state/portfolio_bloc.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_sector_grouping.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"

#include <QPointer>

namespace tovra::portfolio {

namespace {

const QString kBlocDidChangePortfolios = QStringLiteral("didChangePortfolios");
const QString kBlocDidUpdateOrderDetail = QStringLiteral("did_update_order_detail");

} // namespace

PortfolioBloc::PortfolioBloc(PortfolioBlocDependencies dependencies, QObject *parent)
    : CoreBloc(PortfolioState{}, parent), m_deps(std::move(dependencies))
{
    on<RefreshData>([this](RefreshData, Emitter emit) { return onRefresh(std::move(emit)); });
    onSync<UpdateDefaultChangeValue>([this](const UpdateDefaultChangeValue &, const Emitter &emit) {
        // Without a wallet there is nothing whose change could be shown, so the event emits
        // nothing.
        if (m_wallet)
            emitKind(emit, PortfolioStateKind::DefaultChangeValue);
    });
    NotificationCenter::subscribe(kBlocDidChangePortfolios, this,
                                  [self = QPointer<PortfolioBloc>(this)](const QVariant &) {
                                      // The guarded pointer turns a notification that finds the
                                      // bloc gone into a no-op.
                                      if (self)
                                          self->add(RefreshData{});
                                  });
    NotificationCenter::subscribe(
        kBlocDidUpdateOrderDetail, this,
        [self = QPointer<PortfolioBloc>(this)](const QVariant &payload) {
            // The hook is an optional callable, and an empty result means the payload settles no
            // limit order.
            if (!self || !self->m_deps.orders.settledLimitOrderId)
                return;
            const auto id = self->m_deps.orders.settledLimitOrderId(payload);
            if (!id)
                return;
            // The order leaves the list before the event is added, so a reader woken by it finds
            // the shortened list.
            self->m_pendingLoOrders.removeIf(
                [&id](const PortfolioPendingOrder &order) { return order.id == *id; });
            self->add(UpdateDefaultChangeValue{});
        });
}

PortfolioBloc::~PortfolioBloc()
{
    close();
}

void PortfolioBloc::close()
{
    // The destructor calls this too, so a bloc closed earlier must not unsubscribe and close
    // twice.
    if (isClosed())
        return;
    NotificationCenter::unsubscribe(kBlocDidChangePortfolios, this);
    NotificationCenter::unsubscribe(kBlocDidUpdateOrderDetail, this);
    CoreBloc::close();
}

void PortfolioBloc::emitKind(const Emitter &emit, PortfolioStateKind kind)
{
    // The serial goes up before it is stored: two chart emissions in a row might carry 4 and 5 and
    // so compare unequal despite their equal kind.
    emit(PortfolioState{kind, ++m_serial});
}

QCoro::Task<> PortfolioBloc::onRefresh(Emitter emit)
{
    m_balanceEmpty = false;
    // Dropping the cached points makes loadChart ask for them again instead of showing those from
    // before the refresh.
    m_chartCache.clear();
    // Awaited: the emitter ends with this handler, and the chart follows the fresh wallet.
    const QPointer<PortfolioBloc> self(this);
    co_await refreshWallet(emit);
    // The bloc may be destroyed while the wallet loads, so `self` is tested before any member.
    // With no period chosen yet, the first of the known periods is loaded.
    if (self && m_wallet)
        co_await loadChart(m_chartPeriod.value_or(PortfolioCharts::periods().front()), emit);
}

QCoro::Task<> PortfolioBloc::loadPendingOrders()
{
    if (!m_deps.orders.pendingLoOrders)
        co_return;
    const QPointer<PortfolioBloc> self(this);
    auto request = m_deps.orders.pendingLoOrders();
    try {
        auto orders = co_await std::move(request);
        if (self)
            m_pendingLoOrders = std::move(orders);
    } catch (...) {
        // A failed load is reported and leaves the previous list in place.
        if (self)
            trackError(std::current_exception());
    }
}

QCoro::Task<> PortfolioBloc::refreshWallet(Emitter emit)
{
    const QPointer<PortfolioBloc> self(this);
    // Launched and not awaited: the pending orders may arrive before or after the wallet, and
    // their arrival emits no state.
    launch(this, loadPendingOrders());
    // Both calls are made before either is awaited, so the second need not wait for the first to
    // finish.
    auto balanceTask = m_deps.balance.call();
    auto holdingsTask = m_deps.holdings.call();
    std::optional<BaseResponse<BalanceOverview>> balance;
    std::optional<BaseResponse<market::Portfolio>> holdings;
    std::exception_ptr failure;
    try {
        balance = co_await std::move(balanceTask);
        holdings = co_await std::move(holdingsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure of either request keeps the earlier wallet and sectors and emits nothing.
    if (!self || failure)
        co_return;
    const auto &record = balance->data();
    // A record without an account number counts as an empty balance, just like no record.
    if (!record || !record->accountNo) {
        m_balanceEmpty = true;
        emitKind(emit, PortfolioStateKind::BalanceEmpty);
        co_return;
    }
    // Absent amounts count as 0 and absent holdings as an empty portfolio.
    market::Wallet wallet =
        market::Wallet::create({record->amount.value_or(0), record->pendingAmount.value_or(0),
                                record->blockAmount.value_or(0)},
                               holdings->data().value_or(market::Portfolio{}));
    // Must come before the two hand-overs below, so that m_wallet and the shared slot both get the
    // initialized wallet.
    wallet.initialize();
    m_wallet = wallet;
    setCurrentWallet(std::move(wallet));
    m_sectors = allocationWithCash(*m_wallet, m_deps.cashLabel);
    if (!m_sectors.isEmpty())
        emitKind(emit, PortfolioStateKind::WalletSuccess);
}

QCoro::Task<> PortfolioBloc::loadChart(QString period, Emitter emit)
{
    const QPointer<PortfolioBloc> self(this);
    m_chartPeriod = period;
    // Announces the chosen period before its points are there; chart() may still be empty for it
    // at this moment.
    emitKind(emit, PortfolioStateKind::PortfolioChartData);
    // An empty cached list counts as not loaded, so a period that gave no points is requested
    // again.
    if (m_chartCache.value(period).isEmpty()) {
        auto request = m_deps.chart.call(period);
        auto points = co_await std::move(request);
        if (!self)
            co_return;
        m_chartCache.insert(period, std::move(points));
    }
    emitKind(emit, PortfolioStateKind::PortfolioChartData);
}

PortfolioBlocDependencies portfolioBlocDependencies()
{
    Container &c = portfolioInjector();
    return {c.get<GetBalanceOverviewUseCase>(), c.get<GetPortfoliosUseCase>(),
            c.get<PortfolioChartUseCase>(), portfolioOrderHooks(), i18n(QStringLiteral("cash"))};
}

} // namespace tovra::portfolio
