/*
 * Opens the main tab bar, switches to the tab that holds the portfolio and pictures its pages,
 * menus and sheets in turn. The controls are found by type or object name below that tab, so one
 * that isn't there skips its own pictures and the walk goes on. Each sheet is popped back to the
 * route count taken just before it opened, which keeps the tab bar in place for the next step; the
 * last loop then removes the bar as well.
 */
#include "portfolio_tour.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/portfolio/ui/portfolio_indicator.h"
#include "features/portfolio/ui/portfolio_investing_page.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"

#include <QPushButton>

namespace tovra::tour {

void tourPortfolioTab(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle)
{
    const QString tabBarRoute = QStringLiteral("main_tab_bar");
    const int before = navigation.routeCount();
    auto tabBar = navigation.pushLink(tabBarRoute);
    settle(600);
    // Stops one above the old count to keep the tab bar itself: with 1 route before, the bar is
    // the second, and popping ends at 2.
    while (navigation.routeCount() > before + 1)
        navigation.pop(); // the terms dialog or a tour over the tabs
    locator().get<screens::MainTabBarViewModel>().changeTab(screens::MainTabBarItem::categories);
    settle(2500);
    // Routes are indexed from 0, so the old count is the index of the first route pushed since,
    // the tab bar. Null if the push added nothing.
    QWidget *page = navigation.routeCount() > before ? navigation.routeContent(before) : nullptr;
    auto *tab = page ? page->findChild<portfolio::PortfolioTab *>() : nullptr;
    if (tab) {
        tab->screen()->setCurrentTab(0);
        settle(400);
        save(*page, QStringLiteral("portfolio_tab"), QStringLiteral("statistics page"));
        if (auto *kinds = tab->findChild<QPushButton *>(QStringLiteral("distributionKind"))) {
            kinds->click();
            settle(400);
            save(*page, QStringLiteral("portfolio_tab"), QStringLiteral("holdings-kind drop-down"));
            // Searched from the window rather than the tab, so an entry is found even if the
            // drop-down isn't a child of the tab. Clicking it makes a choice before the next page
            // is shown.
            if (auto *menu = page->window()->findChild<QPushButton *>(
                    QStringLiteral("distributionKindItem")))
                menu->click();
            settle(400);
        }
        tab->screen()->setCurrentTab(1);
        const char *kinds[] = {"securities page: shares", "securities page: covered warrants",
                               "securities page: funds"};
        // The same number picks the page and its note, so the notes must stay in the order of the
        // pages.
        for (int kind = 0; kind < 3; ++kind) {
            tab->screen()->investingPage()->selectPage(kind);
            settle(600);
            save(*page, QStringLiteral("portfolio_tab"), QLatin1String(kinds[kind]));
        }
        // Back to the first page before the gain/loss button and the holdings are used.
        tab->screen()->investingPage()->selectPage(0);
        settle(400);
        if (auto *mode = tab->findChild<QPushButton *>(QStringLiteral("gainLossMode"))) {
            const int shown = navigation.routeCount();
            mode->click();
            settle(600);
            save(*page, QStringLiteral("portfolio_tab"), QStringLiteral("gain/loss mode sheet"));
            while (navigation.routeCount() > shown)
                navigation.pop();
            settle(300);
        }
        // A holding opened, then a few price ticks: it stays open.
        const QList<portfolio::PortfolioStockItem *> rows =
            tab->findChildren<portfolio::PortfolioStockItem *>();
        // With no holdings in the wallet this picture is left out.
        if (!rows.isEmpty()) {
            rows.first()->setExpanded(true);
            settle(3000);
            save(*page, QStringLiteral("portfolio_tab"),
                 QStringLiteral("a holding opened, after three seconds of ticks"));
            // Closed again so that the row isn't open behind the indicator sheet.
            rows.first()->setExpanded(false);
        }
        {
            const int shown = navigation.routeCount();
            // Launched, not awaited: the function has to go on to picture the sheet and then pop
            // it itself.
            launch(nullptr, navigation.modalBottomPage(new portfolio::PortfolioIndicator(0)));
            settle(600);
            save(*page, QStringLiteral("portfolio_tab"), QStringLiteral("indicator sheet"));
            while (navigation.routeCount() > shown)
                navigation.pop();
            settle(300);
        }
    }
    // Reached on every path, also when the portfolio tab wasn't found.
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(100);
}

} // namespace tovra::tour
