/*
 * Runs the day's question from the request to the answer. Loading checks the device's record,
 * fetches the question, stores it in the state and opens the ready dialog, whose callback starts
 * the page. From there a chosen answer, a time-out or a leave sends a request to the repository,
 * and the submitted flag turns later calls away. Once the request is over, the profile cubit
 * reloads its statistics. Each coroutine copies what it needs before waiting and checks that the
 * cubit still exists before touching it again.
 */
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"

#include "core/launch.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/daily_challenge_tracking.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::daily_challenge {

namespace {

// In seconds, the fallback while the state holds no question.
constexpr qint64 kDefaultTimeLimit = 15;

} // namespace

ChallengeQuestionCubit::ChallengeQuestionCubit(std::shared_ptr<ChallengeRepository> repository,
                                               std::shared_ptr<DailyChallengeNavigator> navigator,
                                               ChallengeProfileCubit &profile, QObject *parent)
    : ChallengeStateHolder(DailyQuestionState{}, parent)
    , m_repository(std::move(repository))
    , m_navigator(std::move(navigator))
    , m_profile(&profile)
{}

qint64 ChallengeQuestionCubit::timeLimit() const
{
    return state().question ? state().question->answerTime : kDefaultTimeLimit;
}

QCoro::Task<> ChallengeQuestionCubit::loadQuestion(std::function<void()> openQuestionPage)
{
    const QPointer<ChallengeQuestionCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    const std::shared_ptr<DailyChallengeNavigator> navigator = m_navigator;
    auto asking = CacheService::shared().getDLQuestion();
    const bool mayLoad = co_await std::move(asking);
    if (!mayLoad || !self)
        co_return;
    // The reference stays valid across the wait below because the local shared pointer holds the
    // navigator.
    NavigationServiceType &navigation = navigator->navigation();
    navigation.showLoading();
    std::optional<Challenge> question;
    try {
        auto loading = repository->getQuestion();
        question = co_await std::move(loading);
    } catch (const std::exception &) {
        question.reset(); // nothing was saved: the user may ask again
    }
    // Hidden before the checks, so the loading indicator goes away after a failure or when the
    // cubit is gone.
    navigation.hideLoading();
    if (!question || !self)
        co_return;
    // The fields not named here take their defaults, so a new question starts with no choice and
    // not submitted. It is emitted before the dialog opens, so that the page finds the question
    // and its time limit in the state.
    emitState({.loaded = true, .question = question});
    navigator->toReadyDialog(
        [openQuestionPage = std::move(openQuestionPage)] {
            // The day is marked when the user accepts, not when the question arrives, so closing
            // the dialog does not use it up. The callback captures nothing of the cubit and can
            // outlive it.
            CacheService::shared().saveDLQuestion();
            if (openQuestionPage)
                openQuestionPage();
            DailyChallengeTracking::trackKeyChallengeQuestionStarted();
        },
        question->answerTime);
}

// A choice made before a question has loaded is dropped; a later choice replaces the earlier one.
void ChallengeQuestionCubit::chooseAnswer(const QString &option)
{
    if (!state().loaded)
        return;
    DailyQuestionState next = state();
    next.chosen = option;
    next.submitted = false;
    emitState(std::move(next));
}

// This clears the choice, so a caller that sends it must read it first, as questionSuccess does.
// The question itself stays in the state.
void ChallengeQuestionCubit::markSubmitted()
{
    DailyQuestionState next = state();
    next.chosen.reset();
    next.submitted = true;
    emitState(std::move(next));
}

QCoro::Task<> ChallengeQuestionCubit::reloadProfile()
{
    // The profile cubit has its own lifetime; once it is gone there is nothing to refresh.
    if (!m_profile)
        co_return;
    auto reloading = m_profile->onGetDailyChallengeProfileFromBE();
    co_await std::move(reloading);
}

QCoro::Task<> ChallengeQuestionCubit::questionSuccess()
{
    if (state().submitted)
        co_return;
    const QString id = state().question ? state().question->id : QString();
    const QString answer = state().chosen.value_or(QString());
    // Set before anything is sent, so a time-out or a leave that follows sends nothing.
    markSubmitted();
    const QPointer<ChallengeQuestionCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    const std::shared_ptr<DailyChallengeNavigator> navigator = m_navigator;
    navigator->navigation().showLoading();
    // Three outcomes: true for right, false for wrong, empty when the request failed.
    std::optional<bool> right;
    try {
        auto sending = repository->answers(id, answer);
        right = co_await std::move(sending);
    } catch (const std::exception &) {
        right.reset(); // a failed check reads as a wrong answer
    }
    navigator->navigation().hideLoading();
    // A failed request ends here without a reload, unlike a wrong answer that the backend
    // confirmed.
    if (!right) {
        navigator->toFailureDialog();
        co_return;
    }
    *right ? navigator->toSuccessDialog() : navigator->toFailureDialog();
    if (!self)
        co_return;
    auto reloading = reloadProfile();
    co_await std::move(reloading);
}

QCoro::Task<> ChallengeQuestionCubit::endTime()
{
    if (state().submitted)
        co_return;
    const QString id = state().question ? state().question->id : QString();
    markSubmitted();
    const QPointer<ChallengeQuestionCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    // Shown before the request, so the user does not wait for the network to learn that time is
    // up.
    m_navigator->toTimeOffDialog();
    try {
        auto sending = repository->answers(id, QString());
        co_await std::move(sending);
    } catch (const std::exception &) {
        // the time-off dialog is on screen already; nothing more to tell
    }
    // Reached after a failed request too, so the statistics are reloaded either way.
    if (!self)
        co_return;
    auto reloading = reloadProfile();
    co_await std::move(reloading);
}

// Works without a loading indicator or a dialog, since the user is already leaving the page.
QCoro::Task<> ChallengeQuestionCubit::cancel()
{
    if (state().submitted)
        co_return;
    const QString id = state().question ? state().question->id : QString();
    const QPointer<ChallengeQuestionCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    try {
        auto sending = repository->answers(id, QString());
        co_await std::move(sending);
    } catch (const std::exception &) {
        // leaving used the day's chance; a failure has no one to tell
    }
    if (!self)
        co_return;
    auto reloading = reloadProfile();
    co_await std::move(reloading);
}

} // namespace tovra::daily_challenge
