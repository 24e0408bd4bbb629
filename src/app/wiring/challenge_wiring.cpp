/*
 * Wires the daily challenge and the quiz to the rest of the application, and offers two entry
 * points that other screens can use: opening the challenge and building the quiz invitation. The
 * challenge's state belongs to the scope of the running application object, so code here goes
 * through `app()` and copes with its absence. The quiz borrows the user record from ekyc and the
 * stock list from the watch list feature.
 */
#include "app/app_change_notifier.h"
#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/daily_challenge/daily_challenge_injector.h"
#include "features/daily_challenge/daily_challenge_pages.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "features/daily_challenge/ui/daily_challenge_tracking.h"
#include "features/ekyc/campaign/navigation/detail_campaign_navigator.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/quiz_injector.h"
#include "features/quiz/quiz_pages.h"
#include "features/quiz/ui/shared/quiz_introduce.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list/watch_list_pages.h"

namespace tovra::wiring {

namespace {

// The challenge's campaign page, without its call to action.
void openChallengeCampaign(const QString &campaignId)
{
    ekyc::ekycInjector().get<ekyc::DetailCampaignNavigator>().start(
        ekyc::DetailCampaignArgs{campaignId, false});
}

// Gives the quiz a plain function in place of the use case object. The list is moved along to the
// use case, and a failed save is thrown to the quiz.
QCoro::Task<> updateQuizWatchList(watch_list::WatchList list)
{
    auto &update = watch_list::watchListInjector().get<watch_list::UpdateWatchListUseCase>();
    auto saving = update(std::move(list));
    co_await std::move(saving);
}

// The page hooks offer two ids: `userId` comes from the loaded user record, `identityUid` from the
// signed-in identity. They can differ in availability, for instance while somebody is signed in
// but the record isn't loaded; then only the first is empty.
daily_challenge::DailyChallengePageHooks challengePageHooks(AppChangeNotifier &appState)
{
    return required<daily_challenge::DailyChallengePageHooks>(
        "daily_challenge::DailyChallengePageHooks",
        {.publicWindow = []() -> const daily_challenge::DailyChallengePublicCubit * {
             // Null before the application object exists, and also whenever its scope has no
             // challenge, so the pages must test it.
             return app() ? app()->scope().dailyChallengePublicCubit() : nullptr;
         },
         .userId =
             [&appState] { return appState.hasUserInfo() ? appState.userInfo().id : QString(); },
         .identityUid = [] { return signedInUserId().value_or(QString()); },
         .fullName =
             [&appState] {
                 return appState.hasUserInfo() ? appState.userInfo().fullName : QString();
             }});
}

quiz::QuizHooks quizHooks()
{
    return required<quiz::QuizHooks>(
        "quiz::QuizHooks",
        {.currentUserBackend = []() -> std::optional<account::UserBackend> {
             // This call returns its result directly and not as a task, so the temporary use case
             // may be destroyed at the end of the statement.
             return ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call();
         },
         .stockView = [](const watch_list::WatchList &list) -> QWidget * {
             return watch_list::liveMemberList(list);
         },
         .updateWatchList = &updateQuizWatchList});
}

} // namespace

void openDailyChallenge()
{
    MyApp *root = app();
    daily_challenge::DailyChallengePublicCubit *challenge =
        root ? root->scope().dailyChallengePublicCubit() : nullptr;
    // Without an application object or a challenge the tap does nothing, and it isn't tracked
    // either.
    if (!challenge)
        return;
    challenge->start();
    daily_challenge::DailyChallengeTracking::trackKeyChallengeFloatButtonClicked();
}

QWidget *quizInvitation()
{
    // The widget is created without a parent, so the caller has to take it over. The quiz
    // navigator is created when the invitation is tapped.
    return new quiz::QuizIntroduce(
        [] { quiz::quizInjector().create<quiz::QuizNavigator>()->start(); });
}

void wireChallenges(RouteTable &table, AppChangeNotifier &appState)
{
    // Both features are configured before their pages are registered. The challenge takes its
    // hooks in two parts, general ones here and those for its pages along with the registration.
    daily_challenge::configureDailyChallenge(required<daily_challenge::DailyChallengeHooks>(
        "daily_challenge::DailyChallengeHooks",
        {.documents = &documents, .openCampaign = &openChallengeCampaign}));
    daily_challenge::registerDailyChallengePages(table, challengePageHooks(appState));
    quiz::configureQuiz(quizHooks());
    quiz::registerQuizPages(table);
}

} // namespace tovra::wiring
