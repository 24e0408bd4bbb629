/*
 * Saves the home page twice over: as the signed-in trader sees it inside the tab bar, then as a
 * newcomer would see it. The second view runs on an edited copy of the user, fed to a home page
 * built here, so the app's own user record is left as it was. Without a signed-in user nothing is
 * opened.
 */
#include "home_tour.h"

#include "app/app_change_notifier.h"
#include "core/registry/container.h"
#include "features/account/data/user_info_v2.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_bloc_factory.h"
#include "screens/home/home_first_time_user.h"
#include "screens/home/home_screen.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"

#include <QAbstractButton>

namespace tovra::tour {

namespace {

// The page's factory refers to the user instead of copying it, so the user must outlive the page.
// The empty callback drops any update the bloc reports.
screens::HomeScreen *tourHomePage(const account::UserInfoV2 &user)
{
    return new screens::HomeScreen({
        .createBloc =
            [&user] {
                return screens::createHomeBloc([&user] { return &user; },
                                               [](const account::UserInfoV2 &) {});
            },
    });
}

// Pops until pageRoutes routes are left, and does nothing when there are no more than that.
void tourCloseOverlays(NavigationService &navigation, int pageRoutes)
{
    while (navigation.routeCount() > pageRoutes)
        navigation.pop();
}

} // namespace

void tourHome(NavigationService &navigation, AppChangeNotifier &appState, QWidget &window,
              const std::function<void(QWidget &, const QString &, const QString &)> &save,
              const std::function<void(int ms)> &settle)
{
    if (!appState.hasUserInfo())
        return;
    const int before = navigation.routeCount();
    const account::UserInfoV2 trader = appState.userInfo();
    // The tab bar's own home, with the bell and the total-assets card; its guides were shown.
    auto traderRoute = navigation.pushLink(QStringLiteral("main_tab_bar"));
    settle(3000);
    // One route above the starting count is the tab bar itself; whatever opened over it, such as a
    // guide, is closed.
    tourCloseOverlays(navigation, before + 1);
    auto &viewModel = locator().get<screens::MainTabBarViewModel>();
    viewModel.setShowFirstTimeTour(false);
    viewModel.setShowSearchTour(false);
    settle(600);
    save(window, QStringLiteral("home_trader"), QStringLiteral("home of the demo trader"));
    tourCloseOverlays(navigation, before);
    settle(200);

    // Three fields of the copy are set back to the start of sign-up, which puts the card at the
    // first of its steps.
    account::UserInfoV2 newcomer = trader;
    newcomer.ekycStatus = account::EkycStatus::incomplete;
    newcomer.firstTimeStep = FirstTimeUserStep::ekyc;
    newcomer.userStep = 0;
    auto *page = tourHomePage(newcomer);
    auto newcomerRoute = navigation.pushPage(page);
    settle(3000);
    tourCloseOverlays(navigation, before + 1);
    settle(300);
    save(window, QStringLiteral("home_new_user"), QStringLiteral("first-time card at 1/4"));
    if (screens::HomeFirstTimeUser *card = page->firstTimeUser()) {
        // The toggle is found by its object name; renaming it there would leave the checklist
        // closed in the next picture.
        if (auto *toggle =
                card->findChild<QAbstractButton *>(QStringLiteral("HomeFirstTimeToggle")))
            toggle->click();
        settle(600);
        save(window, QStringLiteral("home_new_user"), QStringLiteral("checklist open"));
    }
    // The page must be gone before this function returns, since its factory still refers to the
    // local newcomer.
    tourCloseOverlays(navigation, before);
    settle(200);
}

} // namespace tovra::tour
