/*
 * Holds the state of the savings registration page: it derives the rate, profit and dates to show
 * from the page's parameter, then sends the registration. registerContract() admits one run at a
 * time and wraps registerOnce(), which sends the request, reports the outcome and, if the user
 * asks for it, goes on to openFixedList(). The page may be closed during any wait, so code after a
 * wait checks a QPointer before using members and keeps the navigation service in a local
 * reference. The service must outlive this object.
 */
#include "features/saving_product/ui/bloc/fixed/saving_register_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/bloc/saving_failure.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/palette.h"

#include <QPointer>

namespace tovra::saving_product {

namespace {

// 60 days of 86400 seconds each.
constexpr qint64 kSixtyDaysSeconds = 5'184'000;

bool isFixedPlan(const QString &planId)
{
    return planId == SavingRateConfig::fixedPlanId;
}

} // namespace

SavingRegisterChangeNotifier::SavingRegisterChangeNotifier(
    SavingFixedRegisterParam param, std::unique_ptr<SavingRegisterUseCase> registering,
    std::unique_ptr<SavingGetProfileV2UseCase> profile,
    std::shared_ptr<SvProductNavigator> navigator, NavigationServiceType &navigation,
    SavingFixedHooks hooks)
    : m_param(std::move(param))
    , m_register(std::move(registering))
    , m_profile(std::move(profile))
    , m_navigator(std::move(navigator))
    , m_navigation(navigation)
    , m_hooks(std::move(hooks))
{}

SavingRegisterChangeNotifier::~SavingRegisterChangeNotifier() = default;

QString SavingRegisterChangeNotifier::interestRateStr() const
{
    // Any plan other than the fixed one gets the flexible rate.
    const double rate = isFixedPlan(m_param.planId) ? SavingRateConfig::fixedInterestRate
                                                    : SavingRateConfig::flexiInterestRate;
    return i18n(QStringLiteral("sv_rate_per_year"),
                {{QStringLiteral("rate"), SavingRateConfig::percentText(rate)}});
}

qint64 SavingRegisterChangeNotifier::estProfilt() const
{
    const SavingHelper &helper = SavingHelper::instance();
    // The flexible estimate is made over 60 days, the same span expireDateStr() uses, so the two
    // plans can be compared.
    const qint64 profit = isFixedPlan(m_param.planId)
                              ? helper.calcInterestValue(m_param.amount)
                              : helper.calcFlexiCashInterestRate(60, m_param.amount);
    // The estimate never goes below 1: a small amount whose profit comes to 0 is shown as 1.
    return std::max<qint64>(profit, 1);
}

QString SavingRegisterChangeNotifier::todayStr() const
{
    return datetime_helper::getVNTimeNow().toString(QStringLiteral("dd/MM/yyyy"));
}

QString SavingRegisterChangeNotifier::expireDateStr() const
{
    // Counted from the present Vietnam time at each call, not from a stored date: on 01/03/2025
    // the result is 30/04/2025.
    return datetime_helper::getVNTimeNow()
        .addSecs(kSixtyDaysSeconds)
        .toString(QStringLiteral("dd/MM/yyyy"));
}

QCoro::Task<> SavingRegisterChangeNotifier::registerContract()
{
    // A second tap while a run is going ends here. The run includes the success dialog and the
    // opening of the list, since registerOnce() waits for both.
    if (!m_guard.begin())
        co_return;
    QPointer<SavingRegisterChangeNotifier> self(this);
    // Tells the listeners that the run has begun; the call at the end tells them it is over.
    notifyListeners();
    auto registering = registerOnce();
    co_await std::move(registering);
    if (!self)
        co_return;
    // Reached after a failed request too, because registerOnce() reports that failure itself
    // instead of throwing it, so the user can try again.
    m_guard.end();
    notifyListeners();
}

QCoro::Task<> SavingRegisterChangeNotifier::registerOnce()
{
    QPointer<SavingRegisterChangeNotifier> self(this);
    // Copied before the first wait, as the guard goes away with this object.
    const QElapsedTimer tapped = m_guard.started();
    NavigationServiceType &navigation = m_navigation;
    navigation.showLoading();
    // Kept outside the handler so that success and failure both pass through the settling of the
    // request id below; null means success.
    std::exception_ptr failure;
    try {
        // The type and the plan are the fixed-term ones whatever m_param.planId holds; only the
        // renewal choice and the amount come from the parameter.
        SavingFixedRequest request{QStringLiteral("FixedTerm"), SavingRateConfig::fixedPlanId,
                                   enumText(m_param.renew), m_param.amount, m_requestId.take()};
        auto registering = m_register->call(std::move(request));
        co_await std::move(registering);
    } catch (...) {
        failure = std::current_exception();
    }
    // Tells the id how the request that used it ended; skipped if the page is gone, as the id went
    // with it.
    if (self)
        self->m_requestId.settle(failure);
    if (failure) {
        navigation.hideLoading();
        showSavingFailure(navigation, failure);
        co_return;
    }
    // Posted even if the page has been closed, because the contract now exists and other holders
    // of the profile have to learn of it.
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    if (self && self->m_hooks.records)
        self->m_hooks.records->markUsedFixedTerm();
    navigation.hideLoading();
    // The wait is given the timer of the tap, and the page may close during it, so it is checked
    // again before the dialog is made.
    auto waiting = waitOutDoubleClick(tapped);
    co_await std::move(waiting);
    if (!self)
        co_return;
    // The cancel action captures the navigation service and not this object, so it does not depend
    // on the page still being there.
    auto *dialog = new ImageModalDialog({
        .axis = Qt::Vertical,
        .color = QColor::fromRgba(palette::kSavingOrange),
        .svgPath = QStringLiteral("assets/sv_product/saving_success.svg"),
        .title = i18n(QStringLiteral("sv_register_success_title")),
        .description = i18n(QStringLiteral("sv_register_success_description")),
        .confirmTitle = i18n(QStringLiteral("sv_register_success_view")),
        .cancelTitle = i18n(QStringLiteral("sv_register_success_back")),
        .onCancel = [&navigation] { navigation.popToPath(QLatin1String(routes::kSavingMain)); },
    });
    auto showing = navigation.showDialogPage(dialog);
    const bool toList = co_await std::move(showing);
    // Confirming opens the list, which needs this object's use case and hooks, so it is skipped if
    // the page has gone.
    if (toList && self) {
        auto opening = self->openFixedList();
        co_await std::move(opening);
    }
}

QCoro::Task<> SavingRegisterChangeNotifier::openFixedList()
{
    QPointer<SavingRegisterChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    navigation.showLoading();
    std::shared_ptr<SavingProfileV2> profile;
    try {
        // QCoro tasks start when called, so both loads are under way before the first is awaited.
        // The cash hook must be set, as it is used without a check.
        auto balanceLoad = m_hooks.cash->balance();
        auto profileLoad = m_profile->call();
        const std::optional<SavingCashBalance> balance = co_await std::move(balanceLoad);
        SavingProfileV2 loaded = co_await std::move(profileLoad);
        // An answer without a balance is treated like a failed load, so the list is not opened
        // with a made-up amount of cash.
        if (!balance)
            throw std::runtime_error("the balance answer carries no data");
        profile = std::make_shared<SavingProfileV2>(std::move(loaded));
        // A missing figure counts as 0 and the result is not let below 0: 5000000 with 1200000
        // blocked gives 3800000, while 1000000 with 1200000 blocked gives 0.
        profile->availableCash =
            std::max<qint64>(0, balance->amount.value_or(0) - balance->blockAmount.value_or(0));
    } catch (...) {
        navigation.hideLoading();
        showSavingFailure(navigation, std::current_exception());
        co_return;
    }
    // The pop may take this holder with it.
    const std::shared_ptr<SvProductNavigator> navigator = m_navigator;
    navigation.hideLoading();
    // Popping to the savings home before pushing the list takes the registration page off the
    // stack, so going back from the list leads to the home.
    navigation.popToPath(QLatin1String(routes::kSavingMain));
    navigator->toFixedList(std::move(profile));
}

} // namespace tovra::saving_product
