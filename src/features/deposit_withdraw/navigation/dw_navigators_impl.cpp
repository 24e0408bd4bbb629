/*
 * Implements the money feature's navigators as thin wrappers around the one navigation service. A
 * screen asks its own navigator to move on; that navigator either pushes a route, opens a sheet,
 * or hands over to the navigator of the next screen, which it looks up in the feature's container
 * at that moment. Late lookup lets navigators refer to each other in a circle, as the withdraw
 * input and the account form do, without needing each other when they are built.
 */
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/navigation/dw_navigators_registration.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_bank_use_cases.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/ui/choose_bank_sheet.h"
#include "features/deposit_withdraw/ui/deposit_information_screen.h"
#include "features/deposit_withdraw/ui/withdraw_condition_sheet.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QTimer>

namespace tovra::deposit_withdraw {

namespace {

class DepositInputNavigatorImpl final : public DepositInputNavigator
{
public:
    explicit DepositInputNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}
    void start() override { launch(nullptr, m_navigation.push(kDwDepositInputRoute)); }
    void toDepositPreOrder(qint64 amount) override
    {
        // Goes through the other navigator instead of pushing its route here, so how that screen
        // opens is defined only in its own start().
        depositWithdrawInjector().get<DepositPreOrderNavigator>().start(amount);
    }

private:
    NavigationServiceType &m_navigation;
};

class DepositPreOrderNavigatorImpl final : public DepositPreOrderNavigator
{
public:
    explicit DepositPreOrderNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(qint64 amount) override
    {
        // The amount is passed as the route's argument and keeps the type qint64, which the
        // receiver of the route has to expect.
        launch(nullptr, m_navigation.push(kDwDepositPreOrderRoute, amount));
    }
    // The two ways to the information screen differ only in which earlier pages are removed; the
    // order handed over is the same.
    void toDepositInformation(const Deposit9Pay &order) override
    {
        depositWithdrawInjector().get<DepositInformationNavigator>().start(order);
    }
    void toDepositInformationFromBuySell(const Deposit9Pay &order) override
    {
        depositWithdrawInjector().get<DepositInformationNavigator>().startInFastDeposit(order);
    }

private:
    NavigationServiceType &m_navigation;
};

class DepositInformationNavigatorImpl final : public DepositInformationNavigator
{
public:
    explicit DepositInformationNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(const Deposit9Pay &order) override
    {
        // The order's earlier pages are removed down to the main tab bar, so going back does not
        // return to a confirmation already used. The two further route names are passed along for
        // the service to consider in the same search.
        launch(nullptr,
               m_navigation.pushAndRemoveUntilOrNull(
                   kDwDepositInformationRoute, order, QStringLiteral("main_tab_bar"),
                   {QStringLiteral("/mox_transfer_balance"), QStringLiteral("/mox_register")}));
    }
    void startInFastDeposit(const Deposit9Pay &order) override
    {
        // Here the removal stops at the trading detail, so closing the information leads back to
        // the order the user was placing.
        launch(nullptr, m_navigation.pushAndRemoveUntil(kDwDepositInformationRoute, order,
                                                        QStringLiteral("/trading_detail")));
    }
    void toDepositGuide() override
    {
        // The close callback captures this navigator, so it must outlive the sheet. It is
        // registered as a lazy singleton below and is not made anew for each screen.
        auto *sheet = new Deposit9PayGuideBottomSheet([this] { m_navigation.pop(); });
        launch(nullptr, m_navigation.modalBottomPage(sheet));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class DepositDetailNavigatorImpl final : public DepositDetailNavigator
{
public:
    explicit DepositDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void startNotRemove(const DepositDetail &order) override
    {
        // Pushed on top without removing anything, so closing the detail returns to the page it
        // was opened from. The whole record is the argument.
        launch(nullptr, m_navigation.push(kDwDepositDetailRoute, order));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class UserAccountsNavigatorImpl final : public UserAccountsNavigator
{
public:
    explicit UserAccountsNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}
    void start() override { launch(nullptr, m_navigation.push(kDwUserAccountsRoute)); }
    void toAccountDetail(qint64 id) override
    {
        depositWithdrawInjector().get<AccountDetailNavigator>().start(id);
    }
    // Starts the form without a callback, so nothing further is opened from here once an account
    // is saved.
    void toAddAcount() override { depositWithdrawInjector().get<AddAcountNavigator>().start(); }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class AccountDetailNavigatorImpl final : public AccountDetailNavigator
{
public:
    explicit AccountDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(qint64 id) override
    {
        // Only the id is passed; the detail screen's notifier loads the account itself.
        launch(nullptr, m_navigation.push(kDwAccountDetailRoute, id));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class AddAcountNavigatorImpl final : public AddAcountNavigator
{
public:
    explicit AddAcountNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}
    void start(std::function<void()> onSuccess) override
    {
        // The route gets an optional in both cases, so its argument has one type. An empty
        // function becomes an empty optional rather than a callable that would throw when run.
        std::optional<std::function<void()>> saved;
        if (onSuccess)
            saved = std::move(onSuccess);
        launch(nullptr, m_navigation.push(kDwAddAccountRoute, std::move(saved)));
    }
    // A sheet closed without a choice leaves `onChosen` unrun.
    void openChooseBank(std::function<void(BankBackend)> onChosen) override
    {
        // The sheet needs a reference to its notifier, so the notifier is made first and has no
        // parent until the sheet exists.
        auto *holder =
            new ChooseBankChangeNotifier(depositWithdrawInjector().create<DwGetListBankUseCase>());
        auto *sheet = new ChooseBankBottomSheet(
            *holder, [this] { m_navigation.pop(); }, std::move(onChosen));
        // From here the sheet owns the notifier. QObject deletes children in its base destructor,
        // so the notifier is still there while the sheet's own destructor runs.
        holder->setParent(sheet);
        // Taller than a plain sheet may be: the safe sheet lets it take its 93 %.
        launch(nullptr, m_navigation.showSafeAppBottomSheet(sheet));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class WithdrawDetailNavigatorImpl final : public WithdrawDetailNavigator
{
public:
    explicit WithdrawDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    // Removes the input pages down to the main tab bar, so a finished request cannot be reached
    // again by going back. startNotRemove leaves the pages below untouched.
    void start(const WithdrawDetail &order) override
    {
        launch(nullptr, m_navigation.pushAndRemoveUntil(kDwWithdrawDetailRoute, order,
                                                        QStringLiteral("main_tab_bar")));
    }
    void startNotRemove(const WithdrawDetail &order) override
    {
        launch(nullptr, m_navigation.push(kDwWithdrawDetailRoute, order));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class WithdrawInputNavigatorImpl final : public WithdrawInputNavigator
{
public:
    explicit WithdrawInputNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start() override { launch(nullptr, m_navigation.push(kDwWithdrawInputRoute)); }
    void startFromsaving(SavingWithdrawSource contract) override
    {
        // The same route as start(); the contract given as argument is what sets the savings mode
        // apart.
        launch(nullptr, m_navigation.push(kDwWithdrawInputRoute, std::move(contract)));
    }
    void openWithdrawConfirm(qint64 amount) override
    {
        depositWithdrawInjector().get<WithdrawConfirmNavigator>().start(amount);
    }
    void toSavingWithdrawConfirm(qint64 amount, const SavingWithdrawSource &contract) override
    {
        // A contract without a target is allowed and makes this call do nothing.
        if (contract.target)
            contract.target->confirm(amount);
    }
    void showWithdrawCondition() override
    {
        // Three steps follow a tap: the sheet is popped, the account form opens 150 ms later, and
        // its success callback opens the withdraw input again in its ordinary mode. The delayed
        // part captures nothing and looks the navigators up when it runs.
        auto *sheet = new WithdrawConditionBottomSheet([this] {
            m_navigation.pop();
            // The sheet is gone before the form slides up.
            QTimer::singleShot(150, [] {
                depositWithdrawInjector().get<AddAcountNavigator>().start(
                    [] { depositWithdrawInjector().get<WithdrawInputNavigator>().start(); });
            });
        });
        launch(nullptr, m_navigation.modalBottomPage(sheet));
    }

private:
    NavigationServiceType &m_navigation;
};

class WithdrawConfirmNavigatorImpl final : public WithdrawConfirmNavigator
{
public:
    explicit WithdrawConfirmNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(qint64 amount) override
    {
        Container &c = depositWithdrawInjector();
        // The notifier receives this navigator, so the code sheet, the order detail and closing
        // all come back through the methods below.
        auto *holder = new WithdrawConfirmChangeNotifier(
            amount, *this, c.create<DwGetStreamListUserAccountUseCase>(),
            c.create<DwCreateWithdrawRequestUseCase>(), m_navigation);
        auto *sheet = new WithdrawConfirmBottomSheet(*holder, [this] { m_navigation.pop(); });
        // Ties the notifier's life to the sheet; without a parent nobody would delete it.
        holder->setParent(sheet);
        launch(nullptr, m_navigation.modalBottomPage(sheet));
    }
    void openVerifyOtp(std::function<void(QString token)> onToken) override
    {
        // The code sheet belongs to the ekyc feature, so its navigator comes from that feature's
        // container, not from this one.
        ekyc::ekycInjector().get<ekyc::EmailVerifyOtpNavigator>().start(std::move(onToken));
    }
    void toWithdrawDetail(const WithdrawDetail &order) override
    {
        depositWithdrawInjector().get<WithdrawDetailNavigator>().start(order);
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

class DividendDetailNavigatorImpl final : public DividendDetailNavigator
{
public:
    explicit DividendDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(const Dividend &dividend) override
    {
        launch(nullptr, m_navigation.push(kDwDividendDetailRoute, dividend));
    }
    void pop() override { m_navigation.pop(); }

private:
    NavigationServiceType &m_navigation;
};

// The factory runs at the first lookup, not at registration. The navigation service must therefore
// be in the global locator by then, and has to outlive the navigator, which keeps a reference to
// it.
template<class Interface, class Impl> void registerNavigator(Container &container)
{
    container.registerLazySingleton<Interface>(
        [] { return std::make_unique<Impl>(locator().get<NavigationServiceType>()); });
}

} // namespace

// The order of these lines does not matter, since nothing is built yet. A navigator left out here
// would fail only when something looks it up.
void registerDwNavigators(Container &container)
{
    registerNavigator<AccountDetailNavigator, AccountDetailNavigatorImpl>(container);
    registerNavigator<AddAcountNavigator, AddAcountNavigatorImpl>(container);
    registerNavigator<UserAccountsNavigator, UserAccountsNavigatorImpl>(container);
    registerNavigator<WithdrawConfirmNavigator, WithdrawConfirmNavigatorImpl>(container);
    registerNavigator<WithdrawDetailNavigator, WithdrawDetailNavigatorImpl>(container);
    registerNavigator<WithdrawInputNavigator, WithdrawInputNavigatorImpl>(container);
    registerNavigator<DepositDetailNavigator, DepositDetailNavigatorImpl>(container);
    registerNavigator<DepositInformationNavigator, DepositInformationNavigatorImpl>(container);
    registerNavigator<DepositPreOrderNavigator, DepositPreOrderNavigatorImpl>(container);
    registerNavigator<DepositInputNavigator, DepositInputNavigatorImpl>(container);
    registerNavigator<DividendDetailNavigator, DividendDetailNavigatorImpl>(container);
}

} // namespace tovra::deposit_withdraw
