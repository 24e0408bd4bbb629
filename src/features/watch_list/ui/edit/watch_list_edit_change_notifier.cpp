/*
 * Edits one list through a working copy of its symbols. Setting and removing symbols change just
 * that copy and notify the listeners; a save writes it into the list and sends the result through
 * the update use case. Icon and name are changed in a bottom sheet that ends in the same save. An
 * update notification reads the list again and resets the working copy to what was read.
 */
#include "features/watch_list/ui/edit/watch_list_edit_change_notifier.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/ui/sheet/update_watch_list_bottom_sheet.h"
#include "features/watch_list/ui/watch_list_save.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovra::watch_list {

namespace {

// The detail notifier subscribes under the same name, so one notification refreshes both.
const QString kEditDidUpdateWatchList = QStringLiteral("didUpdateWatchList");

}

WatchListEditChangeNotifier::WatchListEditChangeNotifier(UpdateWatchListUseCase &update,
                                                         GetWatchListDetailUseCase &getDetail,
                                                         WatchList list,
                                                         NavigationServiceType &navigation,
                                                         QObject *parent)
    : CoreChangeNotifier(parent)
    , m_update(update)
    , m_getDetail(getDetail)
    , m_list(std::move(list))
    , m_symbols(m_list.stocks)
    , m_navigation(navigation)
{
    const QPointer<WatchListEditChangeNotifier> self(this);
    NotificationCenter::subscribe(kEditDidUpdateWatchList, this, [self](const QVariant &) {
        if (self && !self->isDisposed())
            self->fetchWatchList();
    });
}

WatchListEditChangeNotifier::~WatchListEditChangeNotifier()
{
    dispose();
}

void WatchListEditChangeNotifier::setSymbols(QStringList symbols)
{
    m_symbols = std::move(symbols);
    notifyListeners();
}

void WatchListEditChangeNotifier::remove(const QStringList &symbols)
{
    for (const QString &symbol : symbols)
        m_symbols.removeAll(symbol);
    notifyListeners();
}

void WatchListEditChangeNotifier::updateWatchList()
{
    // The working symbols replace the list's, order included: with A, B, C in the list, removing B
    // and then setting C, A saves C, A.
    m_list = m_list.copyWith({.symbols = m_symbols});
    launch(this, saveWatchList(m_update, m_navigation, m_list));
}

void WatchListEditChangeNotifier::requestUpdateWatchList()
{
    // The sheet's callbacks may outlive this notifier, so closing captures the navigation service
    // itself and updating goes through a guarded pointer.
    NavigationServiceType &navigation = m_navigation;
    const QPointer<WatchListEditChangeNotifier> self(this);
    auto *sheet = new UpdateWatchListBottomSheet(
        m_list, {.close = [&navigation] { navigation.pop(); },
                 .onUpdate =
                     [self](const QString &icon, const QString &name) {
                         if (!self)
                             return;
                         // The save that follows also carries the working symbols, so pending
                         // changes to them go out with the new icon and name.
                         self->m_list = self->m_list.copyWith({.icon = icon, .name = name});
                         self->updateWatchList();
                     }});
    launch(this, navigation.modalBottomPage(sheet));
}

void WatchListEditChangeNotifier::dispose()
{
    // Also reached from the destructor, so a repeated call has to do nothing.
    if (isDisposed())
        return;
    if (QCoreApplication::instance())
        NotificationCenter::unsubscribe(kEditDidUpdateWatchList, this);
    CoreChangeNotifier::dispose();
}

void WatchListEditChangeNotifier::fetchWatchList()
{
    runFuture<WatchList>(m_getDetail(m_list.id), [this](WatchList list) {
        m_list = std::move(list);
        m_symbols = m_list.stocks;
        notifyListeners();
    });
}

} // namespace tovra::watch_list
