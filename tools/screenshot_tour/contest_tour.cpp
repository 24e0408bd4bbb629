/*
 * Takes three contest pages in turn, the contestant screen, a leaderboard and the overview, and
 * saves a picture of each at several scroll positions. Each step pushes a route, calls settle,
 * saves, scrolls and saves again, then pops, so the next page opens over the same stack. Pages
 * opened by link are found again as the top route's content, while the leaderboard is built here
 * and scrolled through its own pointer.
 */
#include "contest_tour.h"

#include "core/registry/container.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/contestant/mox_contestant_screen.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_community.h"
#include "features/mox/ui/overview/mox_overview_screen.h"
#include "features/mox/ui/state/mox_providers.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_launch.h"

#include <QScrollBar>

namespace tovra::tour {

namespace {

// An empty stack gives index -1 and so null, which the callers' qobject_cast passes on as null.
QWidget *contestTourTop(NavigationService &navigation)
{
    const int top = navigation.routeCount() - 1;
    return top < 0 ? nullptr : navigation.routeContent(top);
}

// A scroll bar limits the value to its range, so the tour passes 100000 to mean the very end of a
// page.
void scrollTo(ScrollPage *page, int offset)
{
    if (page)
        page->verticalScrollBar()->setValue(offset);
}

} // namespace

void tourContest(NavigationService &navigation, QWidget &window,
                 const std::function<void(QWidget &, const QString &, const QString &)> &save,
                 const std::function<void(int ms)> &settle)
{
    const int before = navigation.routeCount();
    launchRoute(nullptr, navigation.pushLink(QStringLiteral("/mox_contestant")));
    settle(2000);
    auto *contestant = qobject_cast<mox::MoxContestantScreen *>(contestTourTop(navigation));
    save(window, QStringLiteral("/mox_contestant"),
         QStringLiteral("name, ribbon, own profit and rank, board excerpt, assets"));
    // The first picture is saved whatever is on top; the scrolled one needs the real contestant
    // screen to reach its scroll page.
    if (contestant) {
        scrollTo(contestant->scrollPage(), 600);
        settle(400);
        save(window, QStringLiteral("/mox_contestant"),
             QStringLiteral("scrolled: the summary in the bar, the holdings"));
    }
    navigation.pop();
    settle(300);

    auto *board = new mox::MoxLeaderboardCommunity(mox::MoxProviders::moxLeaderboardBloc(),
                                                   mox::moxInjector().create<mox::MoxNavigator>(),
                                                   rx::Stream<bool>());
    launchRoute(nullptr, navigation.pushPage(board));
    settle(2000);
    save(window, QStringLiteral("mox_leaderboard"),
         QStringLiteral("title, update line and the podium"));
    // The board pointer is used only while its route is on the stack; scrolling has to stay ahead
    // of the pop below.
    scrollTo(board->scrollPage(), 330);
    settle(300);
    save(window, QStringLiteral("mox_leaderboard"),
         QStringLiteral("the own row pinned over the further rows"));
    scrollTo(board->scrollPage(), 100000);
    settle(300);
    save(window, QStringLiteral("mox_leaderboard"), QStringLiteral("the followee board"));
    navigation.pop();
    settle(300);

    launchRoute(nullptr, navigation.pushLink(QStringLiteral("/mox_overview")));
    settle(1500);
    auto *overview = qobject_cast<mox::MoxOverviewScreen *>(contestTourTop(navigation));
    save(window, QStringLiteral("/mox_overview"), QStringLiteral("banner and countdown card"));
    if (overview) {
        scrollTo(overview->scrollPage(), 560);
        settle(300);
        save(window, QStringLiteral("/mox_overview"), QStringLiteral("rules, terms and prizes"));
        scrollTo(overview->scrollPage(), 100000);
        settle(300);
        save(window, QStringLiteral("/mox_overview"),
             QStringLiteral("the prize table and the board preview"));
    }
    // Goes back to the count taken at entry instead of popping once, so that further routes opened
    // over the overview leave with it.
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(300);
}

} // namespace tovra::tour
