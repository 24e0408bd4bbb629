/*
 * Loads the plans and carries out the VIP subscription. A subscription goes from the confirmation
 * through a debounce to sendSubscription, then to a static coroutine that awaits the answer and
 * reloads the membership. The open question, the pending debounce and the request in flight
 * together make up isBusy, and busyChanged is emitted as they change. The request id ties retries
 * together and is kept only while the outcome is unknown. The subscription's coroutines hold the
 * notifier through a QPointer, because the page can close while they wait.
 */
#include "features/premium/ui/current_plan_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/premium/data/premium_repository.h"
#include "features/premium/ui/current_plan_confirm_dialog.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::premium {

CurrentPlanNotifier::CurrentPlanNotifier(Dependencies dependencies, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(dependencies.navigator)
    , m_repository(std::move(dependencies.repository))
    , m_navigation(dependencies.navigation)
    , m_refreshIdToken(std::move(dependencies.refreshIdToken))
    , m_refreshController(new RefreshController(this))
{
    init(false);
}

CurrentPlanNotifier::~CurrentPlanNotifier()
{
    dispose();
}

void CurrentPlanNotifier::init(bool isRefresh)
{
    runFuture<QList<Plan>>(
        m_repository->getListPlan(),
        [this, isRefresh](QList<Plan> plans) {
            m_plans = std::move(plans);
            if (isRefresh)
                m_refreshController->refreshCompleted();
            notifyListeners();
        },
        [this, isRefresh](std::exception_ptr error) {
            // The pull-to-refresh ends on failure too. m_plans is left alone, so a failed refresh
            // keeps the earlier plans on the page.
            if (isRefresh)
                m_refreshController->refreshCompleted();
            const QPointer<CurrentPlanNotifier> self(this);
            m_navigation.showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                             [self, isRefresh] {
                                                 // The dialog can outlive the page; "Try again" then
                                                 // does nothing.
                                                 if (self)
                                                     self->init(isRefresh);
                                             });
        });
}

void CurrentPlanNotifier::showConfirmUpgradeDialog()
{
    if (isBusy())
        return;
    m_asking = true;
    Q_EMIT busyChanged();
    launch(this, askUpgrade());
}

QCoro::Task<> CurrentPlanNotifier::askUpgrade()
{
    const QPointer<CurrentPlanNotifier> self(this);
    QWidget *dialog = makeConfirmUpgradeDialog([self] {
        if (self)
            self->subscribeTier();
    });
    auto shown = m_navigation.showWidgetDialogValue(dialog);
    try {
        (void)co_await std::move(shown);
    } catch (...) {
        // A dialog that fails is only recorded, so the code below still clears m_asking and the
        // page does not stay busy.
        TrackingService::shared().recordError(std::current_exception());
    }
    if (!self)
        co_return;
    m_asking = false;
    Q_EMIT busyChanged();
}

void CurrentPlanNotifier::subscribeTier()
{
    if (m_inFlight)
        return;
    // Calls at 0 ms and 100 ms lead to one request, at 300 ms.
    m_debounce.run([this] { sendSubscription(); });
    // The pending debounce already counts as busy, so listeners hear of it before the request
    // starts.
    Q_EMIT busyChanged();
}

void CurrentPlanNotifier::setInFlight(bool inFlight)
{
    m_inFlight = inFlight;
    Q_EMIT busyChanged();
}

void CurrentPlanNotifier::sendSubscription()
{
    // An id left from an unconfirmed try is used again, so that the backend can tell a retry from
    // a second order.
    if (!m_requestId)
        m_requestId = newRequestId();
    setInFlight(true);
    m_navigation.showLoading();
    // The request is created while the repository still exists. The coroutine gets all it needs as
    // arguments and touches the notifier only after checking the pointer.
    launch(this,
           subscribe(QPointer<CurrentPlanNotifier>(this), m_navigation,
                     m_repository->subscribeTier(kVipPlanId, *m_requestId), m_refreshIdToken));
}

QCoro::Task<> CurrentPlanNotifier::subscribe(QPointer<CurrentPlanNotifier> self,
                                             NavigationServiceType &navigation,
                                             QCoro::Task<> request,
                                             std::function<QCoro::Task<>()> refreshIdToken)
{
    std::exception_ptr failure;
    try {
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Decides what a failure means: either the order was turned down, or it may have been carried
    // out although the answer was lost.
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // Only an answer that did not arrive whole leaves the same subscription to retry.
        if (!unconfirmed)
            self->m_requestId.reset();
        self->setInFlight(false);
    }
    if (failure) {
        navigation.hideLoading();
        const ErrorValue shown = unconfirmed
                                     ? ErrorValue(QStringLiteral("premium_subscribe_unconfirmed"))
                                     : ErrorValue(failure);
        const std::optional<QString> title =
            unconfirmed ? std::optional(i18n(QStringLiteral("money_request_unconfirmed_title")))
                        : std::nullopt;
        // The retry goes through the debounce again; after an unconfirmed failure it finds the old
        // id, otherwise it makes a new one.
        navigation.showExceptionDialog(shown, title, i18n(QStringLiteral("Try again")), [self] {
            if (self)
                self->subscribeTier();
        });
        // The order may have been carried out, so the membership is read again even though the
        // request failed.
        if (unconfirmed)
            co_await reloadMembership(self, refreshIdToken);
        co_return;
    }
    // The screen disposes the notifier before deleting it, so a pointer that is still set is not
    // enough to go on.
    if (self && !self->isDisposed())
        self->notifyListeners();
    co_await reloadMembership(self, refreshIdToken);
    // The overlay stays until the token refresh has ended; reloadMembership catches a failed
    // refresh, so this line is still reached.
    navigation.hideLoading();
}

QCoro::Task<> CurrentPlanNotifier::reloadMembership(QPointer<CurrentPlanNotifier> self,
                                                    std::function<QCoro::Task<>()> refresh)
{
    if (refresh) {
        try {
            auto refreshing = refresh();
            co_await std::move(refreshing);
        } catch (...) {
            // The membership is bought; the claims come with a later token.
            TrackingService::shared().recordError(std::current_exception());
        }
    }
    // Comes after the token refresh, and the message below last, so that its listeners find the
    // new claims if the refresh succeeded.
    if (self && !self->isDisposed())
        self->init(true);
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
}

} // namespace tovra::premium
