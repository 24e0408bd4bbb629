/*
 * Keeps the state of two award lists, pending and received, and runs the requests that reload,
 * extend or receive awards. List contents arrive through the repository's streams: `reload` and
 * `loadMore` await a page but use just its success or failure, to update the page counter or store
 * an error. State changes are announced through `notifyListeners()`. A request can outlast this
 * object, so the coroutines check for that, or work on local copies, after they resume.
 */
#include "features/promotion/award/ui/award_change_notifier.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/promotion/award/data/award_repository.h"
#include "features/promotion/navigation/award_navigator.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>

namespace tovra::promotion {

namespace {

// The VIP status rides on the token's claims: tell the profile once the new token is here.
QCoro::Task<> awardRefreshProfile(std::function<QCoro::Task<>()> refreshIdToken)
{
    bool refreshed = false;
    try {
        auto refreshing = refreshIdToken();
        co_await std::move(refreshing);
        refreshed = true;
    } catch (const std::exception &) {
        // Signed out meanwhile: no profile to update.
    }
    // Posted after a successful refresh alone, since listeners would otherwise reread the old
    // claims.
    if (refreshed)
        NotificationCenter::post(QStringLiteral("didUpdateProfile"));
}

} // namespace

AwardChangeNotifier::AwardChangeNotifier(std::unique_ptr<AwardRepository> repository,
                                         AwardNavigator &navigator, AwardScreenHooks hooks,
                                         QObject *parent)
    : CoreChangeNotifier(parent)
    , m_repository(std::move(repository))
    , m_navigator(navigator)
    , m_hooks(std::move(hooks))
{
    m_unreceived.refresh = new RefreshController(this);
    m_received.refresh = new RefreshController(this);
    // Until the timer fires, both states hold neither awards nor an error, which counts as
    // loading.
    m_subscribeTimer =
        clock().singleShot(std::chrono::milliseconds(kSubscribeDelayMs), [this] { subscribe(); });
}

AwardChangeNotifier::~AwardChangeNotifier()
{
    dispose();
}

AwardChangeNotifier::AwardList &AwardChangeNotifier::list(AwardStatus status)
{
    // Any status other than `pending` selects the received list.
    return status == AwardStatus::pending ? m_unreceived : m_received;
}

void AwardChangeNotifier::subscribe()
{
    subscribeList(m_unreceived);
    subscribeList(m_received);
}

void AwardChangeNotifier::subscribeList(AwardList &awards)
{
    // Copied so that the callbacks capture a plain value and look the list up again through
    // `list()`.
    const AwardStatus status = awards.status;
    auto stream = status == AwardStatus::pending ? m_repository->unreceivedAwardsStream()
                                                 : m_repository->receivedAwardsStream();
    listenStream(stream.listen(
        [this, status](const AwardsResponse &value) {
            // Replaces the whole state, so a new value also clears an earlier error.
            list(status).state = {value, nullptr};
            notifyListeners();
        },
        [this, status](std::exception_ptr error) {
            trackError(error);
            putError(status, error);
        }));
}

void AwardChangeNotifier::putError(AwardStatus status, std::exception_ptr error)
{
    // The awards are dropped along with setting the error, so the state never holds both. This
    // applies to a failed `loadMore` too.
    list(status).state = {std::nullopt, error};
    notifyListeners();
}

QCoro::Task<AwardsResponse> AwardChangeNotifier::request(AwardStatus status, int page)
{
    return status == AwardStatus::pending ? m_repository->getUnreceivedAwards(page)
                                          : m_repository->getReceivedAwards(page);
}

QCoro::Task<> AwardChangeNotifier::reload(AwardStatus status, bool loading)
{
    // The notifier may be deleted while the request is pending; the coroutine frame lives on, and
    // this pointer then turns null.
    const QPointer<AwardChangeNotifier> self(this);
    if (loading) {
        list(status).state = {};
        notifyListeners();
    }
    auto requesting = request(status, 1);
    // The exception is stored rather than handled in the `catch`, because the check for a deleted
    // or disposed notifier has to come before any member is touched.
    std::exception_ptr failure;
    try {
        co_await std::move(requesting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isDisposed())
        co_return;
    AwardList &awards = list(status);
    if (failure)
        putError(status, failure);
    else
        awards.page = 1;
    // Called after a failure as well, so the refresh ends either way.
    awards.refresh->refreshCompleted(true);
}

QCoro::Task<> AwardChangeNotifier::loadMore(AwardStatus status)
{
    const QPointer<AwardChangeNotifier> self(this);
    // The counter moves on after success only: with page 2 loaded this requests page 3, and if
    // that fails `page` stays 2, so the next attempt asks for page 3 again.
    const int next = list(status).page + 1;
    auto requesting = request(status, next);
    std::exception_ptr failure;
    try {
        co_await std::move(requesting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isDisposed())
        co_return;
    AwardList &awards = list(status);
    if (failure)
        putError(status, failure);
    else
        awards.page = next;
    awards.refresh->loadComplete();
}

QCoro::Task<> AwardChangeNotifier::reloadUnreceivedAwards(bool loading)
{
    return reload(AwardStatus::pending, loading);
}

QCoro::Task<> AwardChangeNotifier::reloadReceivedAwards(bool loading)
{
    return reload(AwardStatus::received, loading);
}

QCoro::Task<> AwardChangeNotifier::loadMoreUnreceivedAwards()
{
    return loadMore(AwardStatus::pending);
}

QCoro::Task<> AwardChangeNotifier::loadMoreReceivedAwards()
{
    return loadMore(AwardStatus::received);
}

QCoro::Task<> AwardChangeNotifier::receiveAward(Award award)
{
    // A flip card goes to its own screen and is not received here, so no loading state is shown
    // for it.
    if (award.isFlipCard()) {
        m_navigator.toFlipCard(award.id);
        co_return;
    }
    // Everything needed after the await is taken into locals first. From there on the code does
    // not touch `this`, so the outcome is still reported if the screen closes meanwhile; the
    // navigator itself has to outlive the request.
    AwardNavigator &navigator = m_navigator;
    const AwardScreenHooks hooks = m_hooks;
    if (hooks.loading)
        hooks.loading(true);
    auto receiving = m_repository->receiveAwardById(award.id);
    std::exception_ptr failure;
    std::optional<Award> received;
    try {
        received = co_await std::move(receiving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Switched off before the result is examined, so that both the error and the success path
    // leave the loading state.
    if (hooks.loading)
        hooks.loading(false);
    if (failure) {
        if (hooks.showError)
            hooks.showError(failure);
        co_return;
    }
    // Started separately, so the congratulation does not wait for the new token.
    if (received->rewardType == QLatin1String("VipSub") && hooks.refreshIdToken)
        launch(nullptr, awardRefreshProfile(hooks.refreshIdToken));
    NotificationCenter::post(QStringLiteral("didChangePortfolios"));
    navigator.showCongratulation(*received);
}

void AwardChangeNotifier::dispose()
{
    // Reached from the owning screen and again from the destructor, so a repeated call has to
    // return early.
    if (isDisposed())
        return;
    // The timer's callback captures a raw `this` and must not fire after disposal.
    m_subscribeTimer.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::promotion
