#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tovra::watch_list_v2 {

/// The lists of the watch-list tab: pseudo-lists first, then the stored lists in store order.
struct WatchListState
{
    QList<watch_list::WatchList> data;
    QString currentWatchListId;
    /// Rows of the selected list's members by symbol.
    QHash<QString, market::CompanySimple> companies;

    bool operator==(const WatchListState &) const = default;

    struct Changes
    {
        std::optional<QHash<QString, market::CompanySimple>> companies;
        std::optional<QString> currentWatchListId;
        std::optional<QList<watch_list::WatchList>> data;
    };
    [[nodiscard]] WatchListState copyWith(Changes changes) const
    {
        WatchListState next = *this;
        if (changes.companies)
            next.companies = std::move(*changes.companies);
        if (changes.currentWatchListId)
            next.currentWatchListId = std::move(*changes.currentWatchListId);
        if (changes.data)
            next.data = std::move(*changes.data);
        return next;
    }
};

} // namespace tovra::watch_list_v2
