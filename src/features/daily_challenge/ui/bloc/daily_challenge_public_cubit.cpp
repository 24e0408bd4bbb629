/*
 * Decides whether an entry leads to the challenge or to a notice, by comparing the device clock
 * with a window read from the repository. A window already in the state is used without another
 * read; otherwise one read is awaited first. Both routes end in the same choice.
 */
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"

#include "core/clock.h"
#include "core/launch.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"

#include <QPointer>

namespace tovra::daily_challenge {

DailyChallengePublicCubit::DailyChallengePublicCubit(
    std::shared_ptr<ChallengeRepository> repository,
    std::shared_ptr<DailyChallengeNavigator> navigator, QObject *parent)
    : ChallengeStateHolder(DailyChallengePublicState{}, parent)
    , m_repository(std::move(repository))
    , m_navigator(std::move(navigator))
{}

QCoro::Task<> DailyChallengePublicCubit::init()
{
    const QPointer<DailyChallengePublicCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    std::optional<DailyChallengePublic> window;
    try {
        auto reading = repository->getTime();
        window = co_await std::move(reading);
    } catch (const std::exception &) {
        window.reset(); // an unreadable window counts as none
    }
    if (self)
        emitState({window});
}

// Without a window the answer is false. For a window from 08:00 to 20:00, exactly 20:00:00.000 is
// still open and one millisecond later is closed.
bool DailyChallengePublicCubit::isOpen(const DailyChallengePublicState &state, const QDateTime &now)
{
    return state.window && now >= state.window->start && now <= state.window->end;
}

void DailyChallengePublicCubit::start()
{
    if (state().window)
        choose();
    else
        launch(this, readThenStart());
}

QCoro::Task<> DailyChallengePublicCubit::readThenStart()
{
    const QPointer<DailyChallengePublicCubit> self(this);
    auto reading = init();
    co_await std::move(reading);
    // The inner read guards its own emission, but this coroutine resumes separately and needs its
    // own check. A failed read still reaches the choice, which then shows the notice.
    if (self)
        choose();
}

void DailyChallengePublicCubit::choose()
{
    if (isOpen(state(), clock().now()))
        m_navigator->toMainPage();
    else
        m_navigator->toPublicDialog(state().window);
}

} // namespace tovra::daily_challenge
