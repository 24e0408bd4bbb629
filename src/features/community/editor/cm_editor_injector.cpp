/*
 * Registers the order history's state holder in the community registry and clears the post
 * document on sign-out. The editor has no container of its own.
 */
#include "features/community/editor/cm_editor_injector.h"

#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/community/community_injector.h"
#include "features/community/editor/ui/create_post/cm_order_history_bloc.h"
#include "features/community/editor/ui/create_post/cm_post_draft.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

Container &CmEditorInjector::container()
{
    return communityInjector();
}

QCoro::Task<> CmEditorInjector::initDI()
{
    Container &c = container();
    c.registerFactory<OrderHistoryBloc>([] {
        // The use case and navigation are looked up when the factory runs, not at registration, so
        // both need to be registered by then only.
        return std::make_unique<OrderHistoryBloc>(
            std::shared_ptr<buysell::BuySellGetUserOrdersUseCase>(
                buysell::buySellInjector().create<buysell::BuySellGetUserOrdersUseCase>()),
            locator().get<NavigationServiceType>());
    });
    co_await c.allReady();
}

QCoro::Task<> CmEditorInjector::resetDI()
{
    // The draft and a half-done submission to both feeds belong to the user signing out.
    cmReplacePostDocument();
    // Nothing is awaited here; this statement is what makes the function a coroutine returning a
    // task.
    co_return;
}

} // namespace tovra::community
