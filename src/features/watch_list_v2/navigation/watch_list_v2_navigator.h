#pragma once

#include "core/registry/per_request.h"
#include "features/market/domain/model/company_simple.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::watch_list {
struct WatchList;
}

namespace tovra::watch_list_v2 {

class ToastService;
class WatchListBloc;

class WatchListV2Navigator
{
public:
    virtual ~WatchListV2Navigator() = default;
    /// The all-lists page.
    virtual void showAll() = 0;
    /// Opens the create-list sheet; true when it went on to create a list.
    [[nodiscard]] virtual QCoro::Task<bool> toCreateWatchList(QString suggest = {},
                                                              QStringList symbol = {}) = 0;
    /// The refusal of a sheet, for 3 seconds.
    virtual void showAddStockFailure(const QString &message) = 0;
    /// The sheet that adds `symbols` to several lists.
    virtual void toAddStock(QStringList symbols) = 0;
    /// The detail page of a stored list.
    virtual void toDetail(const watch_list::WatchList &list) = 0;
    /// The rename sheet; `onRenamed` runs with the new name unless the sheet closed without one.
    virtual void toRename(QString name, std::function<void(QString)> onRenamed,
                          const QObject *context) = 0;
    /// The delete confirmation (the list one when no texts are given); `onConfirmed` on a yes.
    virtual void confirmDelete(std::optional<QString> title, std::optional<QString> description,
                               std::function<void()> onConfirmed, const QObject *context) = 0;
};

PerRequest registryKind(const WatchListV2Navigator *);

/// What the navigator needs besides the navigation service: the holder, the toast, the live
/// prices and the market's company look-up and stock screens.
struct WatchListV2NavigatorDeps
{
    WatchListBloc &bloc;
    ToastService &toast;
    std::function<live_stock::LiveStockBloc &()> prices;
    std::function<QCoro::Task<QList<market::CompanySimple>>(QStringList)> companiesBySymbols;
};

class WatchListV2NavigatorImpl final : public WatchListV2Navigator
{
public:
    WatchListV2NavigatorImpl(NavigationServiceType &navigation, WatchListV2NavigatorDeps deps)
        : m_navigation(navigation), m_deps(std::move(deps))
    {}

    void showAll() override;
    [[nodiscard]] QCoro::Task<bool> toCreateWatchList(QString suggest = {},
                                                      QStringList symbol = {}) override;
    void showAddStockFailure(const QString &message) override;
    void toAddStock(QStringList symbols) override;
    void toDetail(const watch_list::WatchList &list) override;
    void toRename(QString name, std::function<void(QString)> onRenamed,
                  const QObject *context) override;
    void confirmDelete(std::optional<QString> title, std::optional<QString> description,
                       std::function<void()> onConfirmed, const QObject *context) override;

private:
    NavigationServiceType &m_navigation;
    WatchListV2NavigatorDeps m_deps;
};

} // namespace tovra::watch_list_v2
