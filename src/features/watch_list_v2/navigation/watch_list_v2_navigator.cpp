/*
 * Opens the pages, sheets and dialogs for lists and turns the value they close with into a result
 * or a callback. A sheet's close callback pops with a bool, the task that showed it completes with
 * that value, and the follow-up runs only on true. Callbacks capture the navigation and toast
 * services by reference rather than this object, since a navigator may be destroyed while its page
 * is still open. Those services must therefore outlive whatever is shown here.
 */
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list_v2/ui/add_stock_bottom_sheet.h"
#include "features/watch_list_v2/ui/create_watch_list_bottom_sheet.h"
#include "features/watch_list_v2/ui/delete_wl_confirm_dialog.h"
#include "features/watch_list_v2/ui/edit_wl_name_bottom_sheet.h"
#include "features/watch_list_v2/ui/toast_service.h"
#include "features/watch_list_v2/ui/watch_list_detail.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "features/watch_list_v2/watch_list_v2_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QPointer>

#include <any>

namespace tovra::watch_list_v2 {

namespace {

constexpr int kFailureToastMs = 3000;

/// Navigators are factory products: callbacks that outlive the page take a fresh one.
std::unique_ptr<WatchListV2Navigator> freshNavigator()
{
    return watchListV2Injector().create<WatchListV2Navigator>();
}

// A free coroutine, so its frame owns what it needs and does not depend on the navigator that
// started it. `name` is read only after the sheet has closed, which lets it hold the last text
// reported.
QCoro::Task<> renameThen(QCoro::Task<std::any> shown, std::shared_ptr<QString> name,
                         std::function<void(QString)> onRenamed)
{
    const std::any result = co_await std::move(shown);
    // The pointer form of any_cast yields null, and does not throw, when the result is empty or of
    // another type. A sheet dismissed without a value thus counts as not renamed.
    const bool *renamed = std::any_cast<bool>(&result);
    if (renamed && *renamed && onRenamed)
        onRenamed(*name);
}

// Counterpart of renameThen() for the dialog, whose task already yields a plain bool. The callback
// is owned by the coroutine frame while the question is open.
QCoro::Task<> confirmThen(QCoro::Task<bool> asked, std::function<void()> onConfirmed)
{
    const bool confirmed = co_await std::move(asked);
    if (confirmed && onConfirmed)
        onConfirmed();
}

} // namespace

void WatchListV2NavigatorImpl::showAll()
{
    launch(nullptr, m_navigation.push(watch_list_v2::kWatchListV2AllRoute));
}

QCoro::Task<bool> WatchListV2NavigatorImpl::toCreateWatchList(QString suggest, QStringList symbol)
{
    // Members are read before the first suspension only: callers may drop the navigator (a
    // factory product) once the task has started.
    NavigationServiceType &navigation = m_navigation;
    ToastService &toast = m_deps.toast;
    auto *sheet = new CreateWatchListBottomSheet(
        m_deps.bloc,
        {.symbols = std::move(symbol),
         .suggest = std::move(suggest),
         .close = [&navigation](bool created) { navigation.pop(created); },
         .showFailure =
             [&toast](const QString &message) { toast.showToast(message, kFailureToastMs); },
         .closeFailure = [&toast] { toast.close(); }});
    // The sheet is handed over without a parent, and its close callback is what supplies the value
    // awaited below.
    auto shown = navigation.modalBottomPage(sheet);
    const std::any result = co_await std::move(shown);
    // As in renameThen(), a result that holds no bool is read as false, so dismissing the sheet
    // reports that no list was created.
    const bool *created = std::any_cast<bool>(&result);
    co_return created &&*created;
}

void WatchListV2NavigatorImpl::showAddStockFailure(const QString &message)
{
    m_deps.toast.showToast(message, kFailureToastMs);
}

void WatchListV2NavigatorImpl::toAddStock(QStringList symbols)
{
    NavigationServiceType &navigation = m_navigation;
    ToastService &toast = m_deps.toast;
    // The createWatchList callback uses a temporary navigator that dies at the end of its
    // statement. That works because toCreateWatchList() reads its members before it first
    // suspends.
    auto *sheet = new AddStockBottomSheet(
        m_deps.bloc,
        {.symbols = std::move(symbols),
         .close = [&navigation](bool added) { navigation.pop(added); },
         .createWatchList = [] { launch(nullptr, freshNavigator()->toCreateWatchList()); },
         .showFailure =
             [&toast](const QString &message) { toast.showToast(message, kFailureToastMs); },
         .closeFailure = [&toast] { toast.close(); }});
    sheet->setMinimumHeight(480);
    launch(nullptr, navigation.showSafeAppBottomSheet(sheet));
}

void WatchListV2NavigatorImpl::toDetail(const watch_list::WatchList &list)
{
    NavigationServiceType &navigation = m_navigation;
    // The page stays open after this method returns, so its callbacks must not use `this` or the
    // parameter `list`. They capture the navigation service or nothing at all, and look other
    // navigators up at the moment they are called.
    auto *page = new WatchListDetail(
        list, m_deps.bloc, m_deps.prices(),
        {.onBack = [&navigation] { navigation.pop(); },
         .addStock =
             [](const watch_list::WatchList &shown) {
                 // The list is taken from the callback's argument, that is, from what the page
                 // passes at that moment, and not from the list it was opened with.
                 market::StockListNavigatorDto dto;
                 dto.watchList = market::StockListWatchList{shown.id, shown.name, shown.stocks};
                 market::marketInjector().get<market::StockListNavigator>().start(std::move(dto));
             },
         .openStock =
             [](const QString &symbol, const std::optional<market::CWDetail> &cwDetail) {
                 market::marketInjector().get<market::StockListNavigator>().toDetail(symbol,
                                                                                     cwDetail);
             },
         .rename =
             [](const QString &name, std::function<void(QString)> onRenamed) {
                 // The temporary navigator is gone once toRename() returns; the pending rename
                 // lives on in the coroutine, which owns onRenamed.
                 freshNavigator()->toRename(name, std::move(onRenamed), nullptr);
             },
         .confirmRemove =
             [](std::function<void()> onConfirmed) {
                 // The texts are translated when the question is asked, not when the page is
                 // opened.
                 freshNavigator()->confirmDelete(
                     i18n(QStringLiteral("watch_list_remove_title")),
                     i18n(QStringLiteral("watch_list_remove_description")), std::move(onConfirmed),
                     nullptr);
             },
         .companiesBySymbols = m_deps.companiesBySymbols});
    launch(nullptr, navigation.pushPage(page));
}

void WatchListV2NavigatorImpl::toRename(QString name, std::function<void(QString)> onRenamed,
                                        const QObject *context)
{
    NavigationServiceType &navigation = m_navigation;
    // Shared by the sheet, which writes each reported change into it, and renameThen(), which
    // reads it after the close. Neither can rely on the other to keep the string alive.
    auto typed = std::make_shared<QString>();
    auto *sheet = new EditWlNameBottomSheet(
        {.name = std::move(name),
         .onChanged = [typed](const QString &newName) { *typed = newName; },
         .close = [&navigation](bool renamed) { navigation.pop(renamed); }});
    // The sheet is shown first, as an argument; renameThen() then waits on the resulting task.
    // `typed` is passed as a copy of the pointer, so both sides see the same string.
    launch(context, renameThen(navigation.modalBottomPage(sheet), typed, std::move(onRenamed)));
}

// Asks for confirmation and deletes nothing itself: the work is left to onConfirmed, which is not
// called when the dialog closes with false. A missing title or description is passed on to the
// dialog as it is.
void WatchListV2NavigatorImpl::confirmDelete(std::optional<QString> title,
                                             std::optional<QString> description,
                                             std::function<void()> onConfirmed,
                                             const QObject *context)
{
    NavigationServiceType &navigation = m_navigation;
    auto *dialog = new DeleteWlConfirmDialog(
        {.title = std::move(title),
         .description = std::move(description),
         .close = [&navigation](bool confirmed) { navigation.pop(confirmed); }});
    launch(context, confirmThen(navigation.showDialogPage(dialog), std::move(onConfirmed)));
}

} // namespace tovra::watch_list_v2
