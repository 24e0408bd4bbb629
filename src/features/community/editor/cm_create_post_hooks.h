#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace tovra::community {

/// What the post editor's pickers take from other features; filled at start-up.
struct CmCreatePostHooks
{
    /// An order read again with its fills.
    std::function<QCoro::Task<buysell::Order>(QString id)> orderDetail;
    std::function<QCoro::Task<QList<watch_list::WatchList>>()> watchLists;
    /// Stores a copy of a list among the user's own; the copy with its new id.
    std::function<QCoro::Task<watch_list::WatchList>(watch_list::WatchList)> createWatchList;
    /// The stock list as a picker: the chosen symbol, none when closed.
    std::function<QCoro::Task<std::optional<QString>>()> pickStock;
    /// Pops to the root and shows the home tab.
    std::function<void()> showHomeTab;
};

void configureCmCreatePost(CmCreatePostHooks hooks);
[[nodiscard]] const CmCreatePostHooks &cmCreatePostHooks();

} // namespace tovra::community
