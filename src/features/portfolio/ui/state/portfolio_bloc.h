/*
 * Declares a bloc that holds a wallet and the figures derived from it, with its events, states and
 * dependencies. Events go in through the base bloc; a state comes out naming what changed, and
 * readers then take the values from the const accessors. The accessors return the current fields,
 * so what they give can change with the next load.
 */
#pragma once

#include "core/bases/core_bloc.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_order_hooks.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QHash>

#include <variant>

namespace tovra::portfolio {

class GetBalanceOverviewUseCase;
class GetPortfoliosUseCase;
class PortfolioChartUseCase;

struct RefreshData
{};
// Asks for a DefaultChangeValue emission without loading anything.
struct UpdateDefaultChangeValue
{};
using PortfolioEvent = std::variant<RefreshData, UpdateDefaultChangeValue>;

// Tells a reader which fields to take again. A chart load emits PortfolioChartData twice, before
// and after its points are available.
enum class PortfolioStateKind : quint8 {
    InitState,
    BalanceEmpty,
    WalletSuccess,
    PortfolioChartData,
    DefaultChangeValue
};

/// Readers take the holder's fields; `serial` makes every emission a change.
struct PortfolioState
{
    PortfolioStateKind kind = PortfolioStateKind::InitState;
    quint64 serial = 0;

    bool operator==(const PortfolioState &) const = default;
};

// The use cases are held by reference and must outlive the bloc. The order hooks may be left
// unset; the bloc tests each one before calling it.
struct PortfolioBlocDependencies
{
    GetBalanceOverviewUseCase &balance;
    GetPortfoliosUseCase &holdings;
    PortfolioChartUseCase &chart;
    PortfolioOrderHooks orders;
    /// The translated label of the cash slice.
    QString cashLabel;
};

/// The application-wide wallet as order entry's submission reads it; reloads on
/// "didChangePortfolios" and writes the main wallet slot. No screen shows it.
class PortfolioBloc final : public CoreBloc<PortfolioEvent, PortfolioState>
{
    Q_OBJECT

public:
    explicit PortfolioBloc(PortfolioBlocDependencies dependencies, QObject *parent = nullptr);
    ~PortfolioBloc() override;

    // Empty until the first successful load; a failed reload keeps the previous wallet.
    [[nodiscard]] const std::optional<market::Wallet> &wallet() const { return m_wallet; }
    // Reset at the start of each refresh and set when the balance has no record or no account
    // number.
    [[nodiscard]] bool balanceEmpty() const { return m_balanceEmpty; }
    [[nodiscard]] const QList<AssetsChartSector> &sectors() const { return m_sectors; }
    [[nodiscard]] const QList<PortfolioPendingOrder> &pendingLoOrders() const
    {
        return m_pendingLoOrders;
    }
    // Empty until the first chart load, then kept across refreshes so that the same period is
    // loaded again.
    [[nodiscard]] const std::optional<QString> &chartPeriod() const { return m_chartPeriod; }
    // An empty list stands both for a period not loaded yet and for one without points.
    [[nodiscard]] QList<PortfolioChart> chart(const QString &period) const
    {
        return m_chartCache.value(period);
    }

    void close() override;

private:
    [[nodiscard]] QCoro::Task<> onRefresh(Emitter emit);
    [[nodiscard]] QCoro::Task<> refreshWallet(Emitter emit);
    [[nodiscard]] QCoro::Task<> loadChart(QString period, Emitter emit);
    [[nodiscard]] QCoro::Task<> loadPendingOrders();
    void emitKind(const Emitter &emit, PortfolioStateKind kind);

    PortfolioBlocDependencies m_deps;
    std::optional<market::Wallet> m_wallet;
    std::optional<QString> m_chartPeriod;
    // Chart points by period, emptied at every refresh.
    QHash<QString, QList<PortfolioChart>> m_chartCache;
    QList<AssetsChartSector> m_sectors;
    QList<PortfolioPendingOrder> m_pendingLoOrders;
    bool m_balanceEmpty = false;
    quint64 m_serial = 0;
};

/// The bloc's dependencies from the registries.
[[nodiscard]] PortfolioBlocDependencies portfolioBlocDependencies();

} // namespace tovra::portfolio
