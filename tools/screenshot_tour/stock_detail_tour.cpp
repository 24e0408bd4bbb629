/*
 * Brings the stock page into one state after another and hands each to `save`, labelled with the
 * same route throughout. The legs run in order: a list row's picture caught halfway, then a share
 * and a fund on each tab with a longer chart, then a covered warrant whose terms are looked up
 * first. Each leg pushes its routes, lets `settle` pass the time that loading and animation need,
 * and pops back to the route count taken at the start, so the next leg sets out from the same
 * page. A page that never shows costs its own pictures and not the rest of the run.
 */
#include "stock_detail_tour.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_screen.h"
#include "features/market/ui/stock_detail_v2/stock_loader_animation.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/hero_flight.h"
#include "widgets/navigation/navigation_service.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace tovra::tour {

namespace {

const QString kStockRoute = QStringLiteral("/stockScreenV2");

/// Shoots the page on top once per tab of `tabs`.
void shootTabs(TovraTabBar *tabs, QWidget &window, const QString &what,
               const std::function<void(QWidget &, const QString &, const QString &)> &save,
               const std::function<void(int ms)> &settle)
{
    // Callers pass null when the page did not show in time; there is then nothing to shoot.
    if (!tabs)
        return;
    for (int index = 0; index < tabs->tabs().size(); ++index) {
        // The pause has to sit between the switch and the picture, or the picture would show a tab
        // still filling.
        tabs->setCurrentIndex(index);
        settle(1500);
        save(window, kStockRoute, what + QStringLiteral(", tab ") + tabs->tabs().at(index));
    }
}

// Looks for a `Page` below the window every 250 ms and gives up with null after 20 looks, 5
// seconds in all. Pages of the same type may be stacked, so it takes the last one in child order.
template<class Page> Page *shownPage(QWidget &window, const std::function<void(int ms)> &settle)
{
    for (int waited = 0; waited < 5000; waited += 250) {
        const QList<Page *> pages = window.findChildren<Page *>();
        if (!pages.isEmpty())
            return pages.last();
        settle(250);
    }
    return nullptr;
}

/// Shoots the page just pushed while it still waits for its stock: the flight from the page
/// below lands first and the loader shows its whole line.
void shootLoading(QWidget &window, const QString &what,
                  const std::function<void(QWidget &, const QString &, const QString &)> &save)
{
    for (HeroFlight *flight : window.findChildren<HeroFlight *>())
        flight->land();
    const QList<market::StockLoaderAnimation *> loaders =
        window.findChildren<market::StockLoaderAnimation *>();
    // No visible loader means the page is not waiting for its stock, so there is no loading state
    // to shoot.
    if (loaders.isEmpty() || !loaders.last()->isVisible())
        return;
    loaders.last()->setProgress(market::StockLoaderAnimation::kWholeAt);
    save(window, kStockRoute, what + QStringLiteral(", loading"));
}

} // namespace

void tourStockDetails(NavigationService &navigation, QWidget &window,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle)
{
    using market::StockDetalArgs;
    // The floor for the pop loops below. The first leg stacks two routes, the list and the stock
    // page, so one pop would not be enough there.
    const int before = navigation.routeCount();
    {
        // A row of a list opens its stock: the row's picture halfway to the page.
        auto *list = new market::StockListScreenV2({.sector = QStringLiteral("vn30")});
        auto listRoute = navigation.pushPage(list);
        settle(2000);
        auto route = navigation.pushLink(kStockRoute,
                                         std::any(StockDetalArgs{.symbol = QStringLiteral("FPT")}));
        const QList<HeroFlight *> flights = window.findChildren<HeroFlight *>();
        // The window can hold several flights; the visible one is the one in progress. With none
        // visible the picture is skipped, but the routes are still popped.
        const auto flying = std::find_if(flights.begin(), flights.end(),
                                         [](HeroFlight *flight) { return flight->isVisible(); });
        if (flying != flights.end()) {
            (*flying)->pauseAt(0.5);
            save(window, kStockRoute, QStringLiteral("FPT opened from the vn30 list, halfway"));
        }
        while (navigation.routeCount() > before)
            navigation.pop();
        settle(400);
    }
    for (const char *symbol : {"FPT", "FUEVN100"}) {
        const QString name = QString::fromLatin1(symbol);
        auto route = navigation.pushLink(kStockRoute, std::any(StockDetalArgs{.symbol = name}));
        // Must come straight after the push: the polling and pauses below give the stock time to
        // arrive, and the loader would be gone.
        shootLoading(window, name, save);
        auto *page = shownPage<market::StockScreenV2>(window, settle);
        settle(2500);
        shootTabs(page ? page->tabBar() : nullptr, window, name, save, settle);
        // The longer periods put their high and low labels anywhere, the edges included.
        auto *frames = page ? page->findChild<market::ChartTimeFrameWidget *>() : nullptr;
        // Index 3 needs at least four buttons. `shootTabs` left the last tab selected, so the
        // first is chosen again before the period changes.
        if (frames && frames->buttons().size() > 3) {
            page->tabBar()->setCurrentIndex(0);
            frames->select(3);
            settle(2000);
            save(window, kStockRoute, name + QStringLiteral(", 3M chart"));
        }
        while (navigation.routeCount() > before)
            navigation.pop();
        settle(200);
    }

    // A warrant opens with the terms its company record carries.
    struct Lookup
    {
        std::optional<market::CWDetail> warrant;
        bool answered = false;
    };
    // Shared because the coroutine may still be running when the wait below gives up; a plain
    // local would be gone when it writes its answer. It goes in as a parameter, not a capture,
    // since the coroutine keeps its parameters while the lambda object dies at the end of the
    // statement.
    const auto lookup = std::make_shared<Lookup>();
    launch(nullptr, [](std::shared_ptr<Lookup> into) -> QCoro::Task<> {
        auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
        auto task = useCases->getListCompanyBySymbols({QStringLiteral("CFPT2501")});
        try {
            const QList<market::CompanySimple> companies = co_await std::move(task);
            if (!companies.isEmpty())
                into->warrant = companies.first().cwDetail;
        } catch (...) {
            // No warrant page then.
        }
        // Reached after a result, an empty list and a caught exception alike, so none of them
        // makes the loop below wait its full time.
        into->answered = true;
    }(lookup));
    // At most 50 rounds of 100 ms. Waiting through `settle` leaves the coroutine room to finish.
    for (int waited = 0; !lookup->answered && waited < 5000; waited += 100)
        settle(100);
    const std::optional<market::CWDetail> warrant = lookup->warrant;
    // Empty after a timeout, a failed lookup, no company or a company without warrant terms.
    // Nothing is pushed at this point, so returning leaves the routes as they were.
    if (!warrant)
        return;
    auto route = navigation.pushLink(
        kStockRoute,
        std::any(StockDetalArgs{.symbol = QStringLiteral("CFPT2501"), .cwDetail = warrant}));
    shootLoading(window, QStringLiteral("CFPT2501"), save);
    auto *page = shownPage<market::CoveredWarrantScreen>(window, settle);
    settle(2500);
    shootTabs(page ? page->tabBar() : nullptr, window, QStringLiteral("CFPT2501"), save, settle);
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(200);
}

} // namespace tovra::tour
