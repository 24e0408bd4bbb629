#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QStringList>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {

class GetWatchListDetailUseCase;
class UpdateWatchListUseCase;

/// The edited members of one list (order and removals) and its icon and name; nothing is
/// written before "Xong" or the update sheet's "Update".
class WatchListEditChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    WatchListEditChangeNotifier(UpdateWatchListUseCase &update,
                                GetWatchListDetailUseCase &getDetail, WatchList list,
                                NavigationServiceType &navigation, QObject *parent = nullptr);
    ~WatchListEditChangeNotifier() override;

    [[nodiscard]] const WatchList &watchList() const { return m_list; }
    [[nodiscard]] const QStringList &symbols() const { return m_symbols; }
    void setSymbols(QStringList symbols);
    /// Drops the given symbols from the edited ones.
    void remove(const QStringList &symbols);
    void updateWatchList();
    /// The icon-and-name sheet; its "Update" saves the list with the current edits.
    void requestUpdateWatchList();
    void dispose() override;

private:
    void fetchWatchList();

    UpdateWatchListUseCase &m_update;
    GetWatchListDetailUseCase &m_getDetail;
    WatchList m_list;
    QStringList m_symbols;
    NavigationServiceType &m_navigation;
};

} // namespace tovra::watch_list
