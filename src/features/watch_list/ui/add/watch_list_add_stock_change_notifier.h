#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QStringList>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {

class UpdateWatchListUseCase;

/// The symbols chosen to join one list (the latest first) and their save.
class WatchListAddStockChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    WatchListAddStockChangeNotifier(UpdateWatchListUseCase &update, WatchList list,
                                    NavigationServiceType &navigation, QObject *parent = nullptr);

    [[nodiscard]] const WatchList &watchList() const { return m_list; }
    [[nodiscard]] const QStringList &symbols() const { return m_symbols; }
    void setSymbols(QStringList symbols);
    void removeSymbol(const QString &symbol);
    /// The list's symbols and then the chosen ones not in it; more than 20 are refused.
    void updateWatchList();

private:
    UpdateWatchListUseCase &m_update;
    WatchList m_list;
    QStringList m_symbols;
    NavigationServiceType &m_navigation;
};

} // namespace tovra::watch_list
