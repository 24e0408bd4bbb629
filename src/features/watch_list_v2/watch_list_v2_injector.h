#pragma once

#include "core/bases/core_injector.h"

#include "features/market/domain/model/company_simple.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>

namespace tovra {
class Container;
}

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::watch_list_v2 {

struct WatchListBlocSources;

/// The own container of this feature.
[[nodiscard]] Container &watchListV2Injector();

/// Installs what the watch-list holder reads outside the store (holdings, recent searches);
/// company look-ups not given are the market's.
void configureWatchListV2(WatchListBlocSources sources);

/// The market's company look-ups, which the holder reads its rows through.
[[nodiscard]] QCoro::Task<QList<market::CompanySimple>>
marketCompaniesBySymbols(QStringList symbols);
[[nodiscard]] QCoro::Task<QList<market::CompanySimple>> marketCompaniesByGroup(QString group,
                                                                               int limit);

/// Where the detail pages find the application's live prices.
void setWatchListV2Prices(std::function<live_stock::LiveStockBloc &()> prices);

/// Registers the application-wide `WatchListBloc`, the navigator and the toast service. At
/// logout the holder is emptied (lists, count, followed symbols), so the next user starts anew.
class WatchListV2Injector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return watchListV2Injector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::watch_list_v2
