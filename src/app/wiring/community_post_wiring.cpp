/*
 * Gives the community's post editor what it needs from other features: order details, watch lists,
 * a stock picker and the way to the home tab. `wireCommunityPosts` installs these hooks, while
 * `openCreatePost` and `openRoomPostEditor` push the editor itself, so the wiring has to come
 * first. The hooks are coroutines that await one use case, repository call or page and hand its
 * result back.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/community/data/cm_create_post_service.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/editor/cm_create_post_hooks.h"
#include "features/community/editor/ui/create_post/cm_create_post_screen.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

QCoro::Task<buysell::Order> orderDetail(QString id)
{
    auto &repository = buysell::buySellInjector().get<buysell::BuySellRepository>();
    // The id is moved into the request, and a failure is thrown to the editor instead of giving an
    // empty order.
    auto reading = repository.getOrderDetail(std::move(id));
    buysell::Order order = co_await std::move(reading);
    co_return order;
}

QCoro::Task<QList<watch_list::WatchList>> watchLists()
{
    auto &getWatchList = watch_list::watchListInjector().get<watch_list::GetWatchListUseCase>();
    auto reading = getWatchList();
    QList<watch_list::WatchList> lists = co_await std::move(reading);
    co_return lists;
}

// Returns the list the use case answers with, not the argument, so the editor works with whatever
// was filled in on creation.
QCoro::Task<watch_list::WatchList> createWatchList(watch_list::WatchList list)
{
    auto &create = watch_list::watchListInjector().get<watch_list::CreateWatchListUseCase>();
    auto creating = create(std::move(list));
    watch_list::WatchList created = co_await std::move(creating);
    co_return created;
}

/// The market's stock list as a picker: a row closes it with its symbol.
QCoro::Task<std::optional<QString>> pickStock()
{
    // The callbacks below capture this reference and so refer to the navigation service itself,
    // which must outlive the open page.
    NavigationService &service = navigation();
    auto *screen = new market::StockListScreenV2(
        {.onTap =
             [&service](const std::optional<market::Stock> &stock) {
                 // A tap without a stock closes the page with an empty value, just as going back
                 // does. Both end as nullopt below, while a stock "ABC" comes back as "ABC".
                 service.pop(stock ? std::any(stock->symbol) : std::any());
             },
         .hideCwAndEtf = true,
         .onBack = [&service] { service.pop(); }});
    auto picking = service.pushPage(screen);
    const std::any result = co_await std::move(picking);
    // The type asked for must match the type of `symbol` put into the std::any above; a mismatch
    // gives null here, not an exception.
    if (const QString *symbol = std::any_cast<QString>(&result))
        co_return *symbol;
    co_return std::nullopt;
}

} // namespace

void openCreatePost()
{
    community::CmCreatePostScreen::push(navigation());
}

void openRoomPostEditor(std::optional<community::CmRoomBasics> room)
{
    community::CmCreatePostOpening opening;
    // With a room the editor opens for that room and `target` keeps its default. Without one only
    // the kind of target is set, to a room, and which room it is stays open.
    if (room)
        opening.room = std::move(room);
    else
        opening.target = community::CmNewsfeedTarget::room;
    community::CmCreatePostScreen::push(navigation(), std::move(opening));
}

void wireCommunityPosts()
{
    community::configureCmCreatePost(required<community::CmCreatePostHooks>(
        "community::CmCreatePostHooks",
        {
            .orderDetail = &orderDetail,
            .watchLists = &watchLists,
            .createWatchList = &createWatchList,
            .pickStock = &pickStock,
            .showHomeTab =
                [] {
                    // Clears the pages above the root, the editor included, and then selects the
                    // home tab of the tab bar underneath.
                    navigation().popToRoot();
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::home);
                },
        }));
}

} // namespace tovra::wiring
