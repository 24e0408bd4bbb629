#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::watch_list {

/// The signed-in user's lists in users/{uid}/watch_list. Errors of the document database reach
/// the caller unchanged; without a signed-in user every operation fails before any request.
class WatchListFirebaseDataSource
{
public:
    virtual ~WatchListFirebaseDataSource() = default;

    /// In the order the database lists the collection (by document id).
    [[nodiscard]] virtual QCoro::Task<QList<WatchList>> getWatchList() = 0;
    [[nodiscard]] virtual QCoro::Task<WatchList> getWatchListDetail(QString id) = 0;
    /// The stored list with its generated id.
    [[nodiscard]] virtual QCoro::Task<WatchList> createWatchList(WatchList list) = 0;
    /// Replaces the whole document at the list's id; a missing one is created.
    [[nodiscard]] virtual QCoro::Task<> updateWatchList(WatchList list) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteWatchList(QString id) = 0;
};

/// Where the store finds the document database and the signed-in user's id (none when signed
/// out).
struct WatchListStoreHooks
{
    std::function<firestore::DocumentClient &()> documents;
    std::function<std::optional<QString>()> userId;
};

class WatchListFirebaseDataSourceImpl final : public WatchListFirebaseDataSource
{
public:
    explicit WatchListFirebaseDataSourceImpl(WatchListStoreHooks hooks);

    [[nodiscard]] QCoro::Task<QList<WatchList>> getWatchList() override;
    [[nodiscard]] QCoro::Task<WatchList> getWatchListDetail(QString id) override;
    [[nodiscard]] QCoro::Task<WatchList> createWatchList(WatchList list) override;
    [[nodiscard]] QCoro::Task<> updateWatchList(WatchList list) override;
    [[nodiscard]] QCoro::Task<> deleteWatchList(QString id) override;

    /// "users/{uid}/watch_list"; throws when nobody is signed in.
    [[nodiscard]] QString watchListRef() const;
    [[nodiscard]] QString userId() const;

private:
    [[nodiscard]] firestore::DocumentClient &documents() const;
    [[nodiscard]] QString documentPath(const QString &id) const;

    WatchListStoreHooks m_hooks;
};

} // namespace tovra::watch_list
