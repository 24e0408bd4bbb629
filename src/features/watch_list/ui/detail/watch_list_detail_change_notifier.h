#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/watch_list/data/model/watch_list.h"

namespace tovra::watch_list {

class GetWatchListDetailUseCase;

/// The list of the detail screen, read again by its id after every "didUpdateWatchList"; a
/// failed read keeps the list it had.
class WatchListDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    WatchListDetailChangeNotifier(GetWatchListDetailUseCase &getDetail, WatchList list,
                                  QObject *parent = nullptr);
    ~WatchListDetailChangeNotifier() override;

    [[nodiscard]] const WatchList &watchList() const { return m_list; }
    void dispose() override;

private:
    void fetchWatchList();

    GetWatchListDetailUseCase &m_getDetail;
    WatchList m_list;
};

} // namespace tovra::watch_list
