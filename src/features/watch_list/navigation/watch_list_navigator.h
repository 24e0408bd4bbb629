#pragma once

#include "features/market/domain/model/company_simple.h"

#include <QString>

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {

struct WatchList;

/// The ways out of the first-generation list screens. Every operation returns at once.
class WatchListNavigator
{
public:
    virtual ~WatchListNavigator() = default;
    /// "/watch_list/add" with the list.
    virtual void toAddStock(const WatchList &list) = 0;
    /// "/watch_list/edit" with the list.
    virtual void toEdit(const WatchList &list) = 0;
    virtual void toStockDetail(const QString &symbol,
                               const std::optional<market::CWDetail> &cwDetail) = 0;
};

class WatchListNavigatorImpl final : public WatchListNavigator
{
public:
    explicit WatchListNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    void toAddStock(const WatchList &list) override;
    void toEdit(const WatchList &list) override;
    void toStockDetail(const QString &symbol,
                       const std::optional<market::CWDetail> &cwDetail) override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::watch_list
