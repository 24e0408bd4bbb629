#include "features/premium/ui/current_plan_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/premium/data/premium_repository.h"
#include "features/premium/ui/current_plan_confirm_dialog.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"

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
            if (isRefresh)
                m_refreshController->refreshCompleted();
            const QPointer<CurrentPlanNotifier> self(this);
            m_navigation.showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                             [self, isRefresh] {
                                                 if (self)
                                                     self->init(isRefresh);
                                             });
        });
}

void CurrentPlanNotifier::showConfirmUpgradeDialog()
{
    const QPointer<CurrentPlanNotifier> self(this);
    QWidget *dialog = makeConfirmUpgradeDialog([self] {
        if (self)
            self->subscribeTier();
    });
    launchRoute(this, m_navigation.showWidgetDialogValue(dialog));
}

void CurrentPlanNotifier::subscribeTier()
{
    m_debounce.run([this] { sendSubscription(); });
}

void CurrentPlanNotifier::sendSubscription()
{
    m_navigation.showLoading();
    launch(this, subscribe(QPointer<CurrentPlanNotifier>(this), m_navigation,
                           m_repository->subscribeTier(kVipPlanId), m_refreshIdToken));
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
    if (failure) {
        navigation.hideLoading();
        navigation.showExceptionDialog(failure, std::nullopt, i18n(QStringLiteral("Try again")),
                                       [self] {
                                           if (self)
                                               self->subscribeTier();
                                       });
        co_return;
    }
    if (self && !self->isDisposed())
        self->notifyListeners();
    if (refreshIdToken) {
        try {
            auto refreshing = refreshIdToken();
            co_await std::move(refreshing);
        } catch (...) {
            // The membership is bought; the claims come with a later token.
            TrackingService::shared().recordError(std::current_exception());
        }
    }
    if (self && !self->isDisposed())
        self->init(true);
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    navigation.hideLoading();
}

} // namespace tovra::premium
