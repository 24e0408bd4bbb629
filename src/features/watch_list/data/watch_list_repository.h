/*
 * Puts an interface between the use cases and the data source, so callers depend on the operations
 * and not on the document database. The implementation holds only a reference and keeps no lists
 * of its own.
 */
#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>
#include <QList>

namespace tovra::watch_list {

class WatchListFirebaseDataSource;

/// The data source's five operations, forwarded unchanged.
class WatchListRepository
{
public:
    virtual ~WatchListRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<WatchList>> getWatchList() = 0;
    [[nodiscard]] virtual QCoro::Task<WatchList> getWatchListDetail(QString id) = 0;
    [[nodiscard]] virtual QCoro::Task<WatchList> createWatchList(WatchList list) = 0;
    // The whole document is replaced, so pass the complete list and not just the changed fields.
    [[nodiscard]] virtual QCoro::Task<> updateWatchList(WatchList list) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteWatchList(QString id) = 0;
};

class WatchListRepositoryImpl final : public WatchListRepository
{
public:
    explicit WatchListRepositoryImpl(WatchListFirebaseDataSource &dataSource)
        : m_dataSource(dataSource)
    {}

    [[nodiscard]] QCoro::Task<QList<WatchList>> getWatchList() override;
    [[nodiscard]] QCoro::Task<WatchList> getWatchListDetail(QString id) override;
    [[nodiscard]] QCoro::Task<WatchList> createWatchList(WatchList list) override;
    [[nodiscard]] QCoro::Task<> updateWatchList(WatchList list) override;
    [[nodiscard]] QCoro::Task<> deleteWatchList(QString id) override;

private:
    // Not owned; it must outlive this object.
    WatchListFirebaseDataSource &m_dataSource;
};

} // namespace tovra::watch_list
