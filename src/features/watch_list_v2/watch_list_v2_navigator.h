/*
 * Separates callers, who see an abstract navigator returning an awaitable bool, from the
 * implementation that needs the navigation service and the list holder.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;

class WatchListV2Navigator
{
public:
    virtual ~WatchListV2Navigator() = default;
    /// Opens the create-list sheet; true when it went on to create a list.
    [[nodiscard]] virtual QCoro::Task<bool> toCreateWatchList(QString suggest = {},
                                                              QStringList symbol = {}) = 0;
};

class WatchListV2NavigatorImpl final : public WatchListV2Navigator
{
public:
    WatchListV2NavigatorImpl(NavigationServiceType &navigation, WatchListBloc &bloc)
        : m_navigation(navigation), m_bloc(bloc)
    {}

    [[nodiscard]] QCoro::Task<bool> toCreateWatchList(QString suggest = {},
                                                      QStringList symbol = {}) override;

private:
    // Neither reference is owned. Both objects must outlive an open sheet, which goes on using
    // them after this navigator is destroyed.
    NavigationServiceType &m_navigation;
    WatchListBloc &m_bloc;
};

} // namespace tovra::watch_list_v2
