/*
 * Passes each list operation straight to the data source. These are plain functions, not
 * coroutines: the task the data source made is what the caller awaits, and moving the argument
 * saves a copy of the id or list on the way.
 */
#include "features/watch_list/data/watch_list_repository.h"

#include "features/watch_list/data/watch_list_firebase_data_source.h"

namespace tovra::watch_list {

QCoro::Task<QList<WatchList>> WatchListRepositoryImpl::getWatchList()
{
    return m_dataSource.getWatchList();
}

QCoro::Task<WatchList> WatchListRepositoryImpl::getWatchListDetail(QString id)
{
    return m_dataSource.getWatchListDetail(std::move(id));
}

QCoro::Task<WatchList> WatchListRepositoryImpl::createWatchList(WatchList list)
{
    return m_dataSource.createWatchList(std::move(list));
}

QCoro::Task<> WatchListRepositoryImpl::updateWatchList(WatchList list)
{
    return m_dataSource.updateWatchList(std::move(list));
}

QCoro::Task<> WatchListRepositoryImpl::deleteWatchList(QString id)
{
    return m_dataSource.deleteWatchList(std::move(id));
}

} // namespace tovra::watch_list
