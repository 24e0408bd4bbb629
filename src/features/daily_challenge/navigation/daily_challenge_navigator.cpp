/*
 * Opens the challenge's pages and dialogs through the navigation service and decides where the
 * user lands when a dialog closes. Pages are pushed, while dialogs run in launched tasks that the
 * calling method does not wait for. The public-window notice leads back to the main tab bar. The
 * three question outcomes share one coroutine that returns to the challenge screen and opens the
 * course when the dialog's result is true.
 */
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"

#include "core/launch.h"
#include "features/account_tab/account_tab_routes.h"
#include "features/daily_challenge/daily_challenge_routes.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_detail_dialog.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_public_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_right_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_time_off.h"
#include "features/magazine/magazine_routes.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

namespace {

// However the dialog closes, the main tab bar is shown again.
QCoro::Task<> showNoticeThenHome(NavigationServiceType *navigation, QWidget *dialog)
{
    // The coroutine holds only a raw pointer to the service, which therefore has to outlive the
    // open dialog.
    auto showing = navigation->showDialogPage(dialog);
    co_await std::move(showing);
    navigation->popToPath(QLatin1String(routes::kMainTabBar));
}

// A question ends: back on the challenge screen, and on to the course when the dialog asks.
QCoro::Task<> showOutcomeThenLobby(NavigationServiceType *navigation, QWidget *dialog)
{
    auto showing = navigation->showDialogPage(dialog);
    const bool toEducation = co_await std::move(showing);
    // The pop has to come before the push: the course then lies on top of the challenge screen. In
    // the reverse order, popping to that screen would take the course off again.
    navigation->popToPath(QLatin1String(routes::kDailyChallenge));
    if (toEducation)
        launchRoute(nullptr, navigation->push(magazine::kEducationRoute));
}

} // namespace

// The service is kept by reference and must outlive this object. The campaign opener may be empty;
// toCampaign checks for that.
DailyChallengeNavigatorImpl::DailyChallengeNavigatorImpl(NavigationServiceType &navigation,
                                                         OpenChallengeCampaign campaign)
    : m_navigation(navigation), m_campaign(std::move(campaign))
{}

void DailyChallengeNavigatorImpl::toMainPage()
{
    launchRoute(nullptr, m_navigation.push(daily_challenge::kDailyChallengeRoute));
}

void DailyChallengeNavigatorImpl::toPublicDialog(std::optional<DailyChallengePublic> window)
{
    launch(nullptr, showNoticeThenHome(&m_navigation, new DailyChallengePublicDialog(window)));
}

// The start callback is only handed over to the dialog; this class does not call it and does
// nothing further when the dialog closes.
void DailyChallengeNavigatorImpl::toReadyDialog(std::function<void()> start, qint64 seconds)
{
    launch(nullptr,
           m_navigation.showDialogPage(new QuestionReadyDialog(std::move(start), seconds)));
}

// Goes through the same steps as the failure and time-off outcomes, so a true result from this
// dialog opens the course too.
void DailyChallengeNavigatorImpl::toSuccessDialog()
{
    launch(nullptr, showOutcomeThenLobby(&m_navigation, new QuestionRightDialog(m_navigation)));
}

void DailyChallengeNavigatorImpl::toFailureDialog()
{
    launch(nullptr, showOutcomeThenLobby(&m_navigation, new QuestionFailureDialog(m_navigation)));
}

void DailyChallengeNavigatorImpl::toTimeOffDialog()
{
    launch(nullptr, showOutcomeThenLobby(&m_navigation, new QuestionTimeOffDialog(m_navigation)));
}

void DailyChallengeNavigatorImpl::toCampaign()
{
    // Calling an empty std::function throws std::bad_function_call, so without an opener the
    // request does nothing.
    if (m_campaign)
        m_campaign(Config::dailyChallengeCampaignId());
}

void DailyChallengeNavigatorImpl::toHelperCenter()
{
    launchRoute(nullptr, m_navigation.push(account_tab::kMainTabBarAccountHelpCenterRoute));
}

void DailyChallengeNavigatorImpl::toDetailDialog()
{
    launch(nullptr, m_navigation.showDialogPage(new DailyChallengeDetailDialog));
}

// Pushes the course over whichever page is current, whereas the outcome dialogs first return to
// the challenge screen.
void DailyChallengeNavigatorImpl::toEducation()
{
    launchRoute(nullptr, m_navigation.push(magazine::kEducationRoute));
}

} // namespace tovra::daily_challenge
