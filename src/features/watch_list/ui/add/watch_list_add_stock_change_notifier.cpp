/*
 * Collects the symbols chosen for one list and saves them together with the list's own. Each
 * change of the choice notifies the listeners, while the limit is checked only at the save.
 */
#include "features/watch_list/ui/add/watch_list_add_stock_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/watch_list/ui/watch_list_save.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/theme_model.h"

namespace tovra::watch_list {

namespace {

constexpr int kAddMaxSymbols = 20;

}

WatchListAddStockChangeNotifier::WatchListAddStockChangeNotifier(UpdateWatchListUseCase &update,
                                                                 WatchList list,
                                                                 NavigationServiceType &navigation,
                                                                 QObject *parent)
    : CoreChangeNotifier(parent)
    , m_update(update)
    , m_list(std::move(list))
    , m_navigation(navigation)
{}

void WatchListAddStockChangeNotifier::setSymbols(QStringList symbols)
{
    m_symbols = std::move(symbols);
    notifyListeners();
}

void WatchListAddStockChangeNotifier::removeSymbol(const QString &symbol)
{
    m_symbols.removeAll(symbol);
    notifyListeners();
}

void WatchListAddStockChangeNotifier::updateWatchList()
{
    // Starts from the list's own symbols, so their order stays and the chosen ones follow.
    // Checking against the growing result also drops repeats among the chosen.
    QStringList merged = m_list.stocks;
    for (const QString &symbol : m_symbols)
        if (!merged.contains(symbol))
            merged.append(symbol);
    // The limit is on the merged size: 18 listed and 3 chosen make 21 and are refused, but 20 pass
    // if one of the 3 is already listed. A refusal leaves the list and the choice as they were.
    if (merged.size() > kAddMaxSymbols) {
        m_navigation.showSnackBar(i18n(QStringLiteral("watch_list_add_limit")),
                                  ThemeModel::current().errorColor, std::chrono::seconds(3));
        return;
    }
    m_list = m_list.copyWith({.symbols = merged});
    launch(this, saveWatchList(m_update, m_navigation, m_list));
}

} // namespace tovra::watch_list
