/*
 * Holds the amount and balance behind the registration card and carries out the registration. The
 * balance is read at construction, on request, after a deposit notification and after a failed
 * registration; a successful read notifies the listeners. `moxRegister()` runs `registerMox()`,
 * which ensures a community profile and then awaits `transferBalanceAndRegister()` for the request
 * itself. These steps are coroutines that the notifier may not outlive, so they check a `QPointer`
 * after waiting, before using its members again.
 */
#include "features/mox/ui/state/mox_deposit_notifier.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_messages.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/state/mox_free_balance.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::mox {

MoxDepositNotifier::MoxDepositNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    // Without loaded configuration data, the default in `MoxConfigData` serves as the minimum.
    const auto &data = m_deps.config->data();
    m_minimumDepositAmount =
        data ? data->minimumDepositAmount : MoxConfigData{}.minimumDepositAmount;
    refreshBalance();
    NotificationCenter::subscribe(kDidRecieveDeposit, this,
                                  [this](const QVariant &) { refreshBalance(); });
}

MoxDepositNotifier::~MoxDepositNotifier()
{
    NotificationCenter::unsubscribe(kDidRecieveDeposit, this);
}

qint64 MoxDepositNotifier::inputPrice() const
{
    return m_enteredAmount.value_or(m_minimumDepositAmount);
}

bool MoxDepositNotifier::removeButtonActive() const
{
    return inputPrice() > m_minimumDepositAmount;
}

// An amount of 5,000,000 with 3,200,000 available gives 1,800,000; the result is zero or negative
// once the balance covers the amount.
qint64 MoxDepositNotifier::enoughPrice() const
{
    return inputPrice() - m_availableBalance;
}

// Both limits are inclusive: with a minimum of 1,000,000 and 1,500,000 available, amounts from
// 1,000,000 to 1,500,000 pass.
bool MoxDepositNotifier::priceValid() const
{
    return m_availableBalance >= m_minimumDepositAmount && inputPrice() >= m_minimumDepositAmount &&
           m_availableBalance >= inputPrice();
}

void MoxDepositNotifier::refreshBalance()
{
    launch(this, readBalance());
}

QCoro::Task<> MoxDepositNotifier::readBalance()
{
    const QPointer<MoxDepositNotifier> self(this);
    portfolio::GetBalanceOverviewUseCase &useCase = *m_deps.balance;
    // Fetched before the wait so that the error path can show its dialog without touching `this`.
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    try {
        const auto result = co_await useCase.call();
        if (!self || isDisposed())
            co_return;
        m_availableBalance = moxFreeBalance(result.data());
        m_balanceLoaded = true;
        notifyListeners();
    } catch (...) {
        // A failed read leaves the previous balance and the loaded flag as they were.
        navigation.showExceptionDialog(std::current_exception());
    }
}

void MoxDepositNotifier::addPrice()
{
    m_enteredAmount = inputPrice() + m_deps.config->registrationStep();
    notifyListeners();
}

void MoxDepositNotifier::removePrice()
{
    setInputPrice(inputPrice() - m_deps.config->registrationStep());
}

// Stores the amount unchecked; one below the minimum is kept and makes `priceValid()` false.
void MoxDepositNotifier::setInputPrice(qint64 amount)
{
    m_enteredAmount = amount;
    notifyListeners();
}

void MoxDepositNotifier::toDeposit()
{
    m_deps.navigator->toDeposit();
}

QCoro::Task<> MoxDepositNotifier::moxRegister()
{
    const QPointer<MoxDepositNotifier> self(this);
    // Copied into the coroutine, because the notifier may be gone by the time `registerMox()`
    // finishes.
    const auto startWallet = m_deps.startWallet;
    co_await registerMox();
    NotificationCenter::post(kDidChangePortfolios);
    if (startWallet)
        startWallet();
}

QCoro::Task<> MoxDepositNotifier::registerMox()
{
    const QPointer<MoxDepositNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    const auto profileRepository = m_deps.profileRepository;
    std::exception_ptr failure;
    try {
        navigation.showLoading();
        // Remembered before a profile is created, so the tracking event reports the state the user
        // started with.
        const bool hadProfile = community::cmUser().profile().has_value();
        if (!hadProfile) {
            auto task = profileRepository().createProfileV2();
            const community::CmProfile created = co_await std::move(task);
            community::cmUser().set(std::nullopt, created.toAccount());
        }
        if (!self) {
            // `transferBalanceAndRegister()` normally hides the loading view; leaving before that
            // call means hiding it here.
            navigation.hideLoading();
            co_return;
        }
        co_await transferBalanceAndRegister();
        // A failed request is handled inside the call above and does not throw, so the event below
        // is sent in that case too.
        if (!self)
            co_return;
        MoxTracking::actionRegister(inputPrice(), hadProfile);
        NotificationCenter::post(kDidChangePortfolios);
    } catch (...) {
        failure = std::current_exception();
    }
    // Catches what the transfer step doesn't handle itself, such as a failed profile creation,
    // when the loading view is still up.
    if (failure) {
        navigation.hideLoading();
        navigation.showExceptionDialog(failure);
    }
}

QCoro::Task<> MoxDepositNotifier::transferBalanceAndRegister()
{
    const QPointer<MoxDepositNotifier> self(this);
    MoxService &service = *m_deps.service;
    MoxNavigator &navigator = *m_deps.navigator;
    NavigationServiceType &navigation = navigator.navigation();
    const qint64 amount = inputPrice();
    std::exception_ptr failure;
    try {
        co_await service.registerMox(amount);
    } catch (...) {
        failure = std::current_exception();
    }
    // Hidden on both outcomes, before either the dialog or the next screen appears.
    navigation.hideLoading();
    if (failure) {
        navigation.showExceptionDialog(failure);
        if (self)
            refreshBalance();
        co_return;
    }
    moxUser().setHasRegistered(true);
    if (self && m_deps.reloadLeaderboard)
        m_deps.reloadLeaderboard();
    navigator.toStartAndRemoveUntil();
}

// Stops deposit notifications from starting further reads; the destructor unsubscribes as well,
// for a notifier deleted without this call.
void MoxDepositNotifier::dispose()
{
    NotificationCenter::unsubscribe(kDidRecieveDeposit, this);
    CoreChangeNotifier::dispose();
}

} // namespace tovra::mox
