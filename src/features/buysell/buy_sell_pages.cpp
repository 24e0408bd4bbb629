/*
 * Installs the confirmation and processing pages in the route table and connects them through
 * navigation. The confirmation's toProcess hook pushes the processing route and waits; the
 * processing page pops with a text, which travels back to the confirmation through its `closed`
 * callback. The application's hooks supply the rest, and each page gets a fresh set when it is
 * built.
 */
#include "features/buysell/buy_sell_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/buysell/buysell_routes.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::buysell {

namespace {

NavigationServiceType &navigation()
{
    return locator().get<NavigationServiceType>();
}

// Tells the confirmation how its processing screen closed: with a pop result's text, or empty.
QCoro::Task<> toProcess(BuySellProcessArguments process, std::function<void(QString)> closed)
{
    auto pushing = navigation().push(buysell::kBuySellConfirmRoute, std::move(process));
    // The result must stay in a local, because `text` points into it. A result that is empty or of
    // another type gives a null pointer rather than an exception, and `closed` then receives an
    // empty string.
    const std::any result = co_await std::move(pushing);
    const auto *text = std::any_cast<QString>(&result);
    if (closed)
        closed(text ? *text : QString());
}

} // namespace

void registerBuySellPages(RouteTable &table, BuySellPageHooks hooks)
{
    // Both builders share one set of hooks, which lives as long as either of them. All three
    // functions must be set, since they are called unchecked.
    auto shared = std::make_shared<BuySellPageHooks>(std::move(hooks));
    table.registerPage(
        kTradingConfirmRoute, [shared](const BuySellConfirmArguments &argument) -> QWidget * {
            auto arguments = argument;
            auto pageHooks = shared->confirmHooks();
            // Overwrites whatever the application put into this hook.
            pageHooks.toProcess = [](BuySellProcessArguments process,
                                     std::function<void(QString)> closed) {
                launch(nullptr, toProcess(std::move(process), std::move(closed)));
            };
            pageHooks.back = [](bool isAdvanced) { navigation().pop(isAdvanced); };
            // Starts without a parent because the bloc must exist before the page that takes it.
            auto *holder = new QObject;
            BuySellBloc *bloc = shared->makeBloc(holder);
            auto *page = new BuySellConfirm(std::move(arguments), *bloc, std::move(pageHooks));
            // The holder dies with the page, after the page let go of it.
            holder->setParent(page);
            return page;
        });
    table.registerPage(
        kBuySellConfirmRoute, [shared](const BuySellProcessArguments &argument) -> QWidget * {
            auto arguments = argument;
            auto pageHooks = shared->processHooks();
            // Popped as a QString because toProcess casts to exactly that type; a plain C string
            // would arrive as empty text.
            pageHooks.tryAgain = [] { navigation().pop(QString::fromLatin1(kPopResultTryAgain)); };
            pageHooks.reconfirm = [] {
                navigation().pop(QString::fromLatin1(kPopResultReconfirm));
            };
            return new BuySellProcess(std::move(arguments), std::move(pageHooks));
        });
}

} // namespace tovra::buysell
