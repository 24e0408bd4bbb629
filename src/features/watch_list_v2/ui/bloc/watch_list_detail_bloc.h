#pragma once

#include "core/bases/core_bloc.h"
#include "features/market/domain/model/company_simple.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>

#include <functional>
#include <variant>

namespace tovra::watch_list_v2 {

struct WlGetCompanyByStock
{
    QStringList symbols;
};
using WlDetailEvent = std::variant<WlGetCompanyByStock>;

struct WlStockDetailLoading
{
    bool operator==(const WlStockDetailLoading &) const = default;
};
struct WlStockDetailSuccess
{
    QHash<QString, market::CompanySimple> companies;
    bool operator==(const WlStockDetailSuccess &) const = default;
};
using WlStockDetailState = std::variant<WlStockDetailLoading, WlStockDetailSuccess>;

/// The companies of one list's members for its detail screen: loading once, then only
/// replaced. A failed look-up emits nothing.
class WatchListDetailBloc final : public CoreBloc<WlDetailEvent, WlStockDetailState>
{
public:
    using CompaniesBySymbols =
        std::function<QCoro::Task<QList<market::CompanySimple>>(QStringList)>;

    explicit WatchListDetailBloc(CompaniesBySymbols companiesBySymbols, QObject *parent = nullptr);

private:
    [[nodiscard]] QCoro::Task<> onGetCompanyByStock(WlGetCompanyByStock event, Emitter emit);

    CompaniesBySymbols m_companiesBySymbols;
    /// Tags each look-up: an answer overtaken by a newer one is dropped.
    quint64 m_request = 0;
};

} // namespace tovra::watch_list_v2
