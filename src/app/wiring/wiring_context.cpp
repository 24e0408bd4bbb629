/*
 * Gives the feature wirings shared access to the navigation, the root object, the documents, the
 * user and the portfolio. Nothing is cached here: each function asks the locator, an injector or
 * the platform clients again, so its result follows the current state. The root is found through
 * the navigation's host, and the live prices through the root.
 */
#include "app/wiring/wiring_context.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_scope.h"
#include "app/my_app.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/ui/state/portfolio_bloc.h"
#include "platform/firestore/document_client.h"
#include "platform/platform_clients.h"
#include "platform/services/authentication_service.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

NavigationService &navigation()
{
    // The cast is to a reference, so a registered service of another type throws std::bad_cast
    // instead of giving null.
    return dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>());
}

MyApp *app()
{
    // Null when there is no host or when the host is not a MyApp; callers have to test for it.
    return qobject_cast<MyApp *>(navigation().host());
}

live_stock::LiveStockBloc &livePrices()
{
    MyApp *root = app();
    // Checks debug builds only, so a caller unsure of the root asks app() first.
    Q_ASSERT(root);
    return root->scope().liveStockBloc();
}

firestore::DocumentClient &documents()
{
    return *platformClients().documents;
}

std::optional<QString> signedInUserId()
{
    const auto user = locator().get<AuthenticationService>().currentUser();
    return user ? std::optional<QString>(user->uid) : std::nullopt;
}

std::function<bool()> verified(AppChangeNotifier &appState)
{
    // The check runs anew at each call, so the function may be kept across sign-in and sign-out.
    return [&appState] {
        return appState.hasUserInfo() &&
               locator().get<account::VerificationGate>().checkEkycCondition(appState.userInfo());
    };
}

std::optional<market::Wallet> currentWallet()
{
    const auto &held = portfolio::portfolioInjector().get<portfolio::PortfolioBloc>().wallet();
    // The holder's wallet wins; the portfolio's shared one fills in while the holder has none.
    return held ? held : portfolio::currentWallet();
}

void loadWallet()
{
    auto &holder = portfolio::portfolioInjector().get<portfolio::PortfolioBloc>();
    // With a wallet already held, a repeated call does nothing.
    if (!holder.wallet())
        holder.add(portfolio::RefreshData{});
}

QCoro::Task<std::optional<market::Portfolio>> ownPortfolio()
{
    auto &holdings = portfolio::portfolioInjector().get<portfolio::GetPortfoliosUseCase>();
    try {
        auto request = holdings.call();
        const BaseResponse<market::Portfolio> answer = co_await std::move(request);
        // Both are needed: a 200 without data counts as unreadable too.
        if (answer.statusCode() != 200 || !answer.data())
            co_return std::nullopt;
        co_return *answer.data();
    } catch (const std::exception &) {
        co_return std::nullopt; // shown as no holdings
    }
}

} // namespace tovra::wiring
