/*
 * Joins the savings feature to the rest of the application by implementing the interfaces it asks
 * for with other features' use cases, navigators and caches. The adapters look up injectors and
 * the navigation inside their calls, not while they are built. wireSavings makes one cash, one
 * visibility and one records object and shares them between the product, main and fixed-term
 * set-ups, so all three read the same sources; feedback goes to the first two. Two adapters keep a
 * reference to the application state, which must outlive them.
 */
#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/saving_withdraw_target.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/ekyc/domain/contract_preview_helper.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/saving_product/domain/saving_contract_signer.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/sv_product_pages.h"
#include "features/saving_product/ui/bloc/fixed/saving_fixed_hooks.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/bloc/saving_failure.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "platform/cache/cache_service.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

namespace tovra::wiring {

namespace {

// The savings contract goes through the identity feature's signing, made for each signature.
class WiredSavingContractSigner final : public saving_product::SavingContractSigner
{
public:
    QCoro::Task<> sign(QString code, QString savingRegistrationDate) override
    {
        // The coroutine's frame owns the use case, so it stays alive while the signing is
        // suspended; a temporary inside the call expression below would be gone before the await.
        const std::unique_ptr<ekyc::EkycSignContractUseCase> useCase =
            ekyc::ekycInjector().create<ekyc::EkycSignContractUseCase>();
        auto signing = useCase->call(std::move(code), std::move(savingRegistrationDate));
        // Nothing is returned to the savings: finishing means the call went through, and an
        // exception thrown by the signing passes on to whoever awaits this task.
        co_await std::move(signing);
    }
};

// The trading account's cash is the portfolio's.
class WiredSavingCash final : public saving_product::SavingCashSource
{
public:
    QCoro::Task<std::optional<saving_product::SavingCashBalance>> balance() override
    {
        auto loading =
            portfolio::portfolioInjector().get<portfolio::GetBalanceOverviewUseCase>().call();
        const BaseResponse<portfolio::BalanceOverview> answer = co_await std::move(loading);
        // An answer without data gives no balance at all, not a balance of zero, so the caller can
        // tell an unknown amount from an empty account.
        if (!answer.data())
            co_return std::nullopt;
        co_return saving_product::SavingCashBalance{answer.data()->amount,
                                                    answer.data()->blockAmount};
    }
    rx::Stream<qint64> walletCash() override
    {
        // Each wallet the portfolio announces is reduced to its amount; a wallet with amount 300
        // and buyingPower 500 comes out as 300.
        return portfolio::portfolioInjector().get<portfolio::WalletChangedUseCase>().call().map(
            [](const market::Wallet &wallet) { return wallet.amount; });
    }
    // Unlike walletCash, this is read once at the call, from a different wallet, and takes
    // buyingPower instead of amount.
    qint64 contestBuyingPower() override { return portfolio::moxWallet().buyingPower; }
};

// Hiding balances is the application's choice, shared by every feature.
class WiredSavingVisibility final : public saving_product::SavingBalanceVisibility
{
public:
    explicit WiredSavingVisibility(AppChangeNotifier &appState) : m_appState(appState) {}

    rx::Stream<bool> hidden() override { return m_appState.isHiddenUserBalanceStream(); }
    // The choice goes into the application's sink and is not kept here, so the savings have no
    // copy of their own that could differ from the other features'.
    void setHidden(bool hidden) override { m_appState.isHiddenUserBalanceSink().add(hidden); }

private:
    // Not owned: the savings feature shares this adapter through a shared_ptr and may keep it long
    // after the wiring has returned, so the state has to live at least as long.
    AppChangeNotifier &m_appState;
};

// The user's information and the device's cache.
class WiredSavingUserRecords final : public saving_product::SavingUserRecords
{
public:
    explicit WiredSavingUserRecords(AppChangeNotifier &appState) : m_appState(appState) {}

    std::optional<QString> lastSignContractCode() override
    {
        // The order matters: userInfo is read only after hasUserInfo has said yes, and the
        // contract is dereferenced below only once it is known to be there. Either one missing
        // gives none.
        if (!m_appState.hasUserInfo() || !m_appState.userInfo().lastSignContract)
            return std::nullopt;
        return m_appState.userInfo().lastSignContract->code;
    }
    QCoro::Task<bool> hasUsedFixedTerm() override
    {
        return CacheService::shared().getHasUsedFixedTermSaving();
    }
    void markUsedFixedTerm() override { CacheService::shared().markUsedFixedTermSaving(); }

private:
    AppChangeNotifier &m_appState;
};

// The navigation's overlays, and the in-app message for a user still without an account.
class WiredSavingFeedback final : public saving_product::SavingFeedback
{
public:
    void loading(bool showing) override
    {
        showing ? navigation().showLoading() : navigation().hideLoading();
    }
    void snackBar(QString message, bool failure) override
    {
        // A failure is painted in the palette's loss colour; any other message passes no colour
        // and gets the service's default.
        failure ? navigation().showSnackBar(message, QColor::fromRgba(palette::kLoss))
                : navigation().showSnackBar(message);
    }
    void messageDialog(QString message) override { navigation().showMessageDialog(message); }
    void showError(std::exception_ptr error, QString title) override
    {
        // The wording and form of the error are left to the savings' own helper; this adapter adds
        // just the navigation it is shown on.
        saving_product::showSavingFailure(navigation(), error, title);
    }
    void noAccountAfterStart() override
    {
        // This function cannot await, so the task is handed to launch and the savings flow does
        // not learn how it ended.
        launch(nullptr, FirebaseInAppMessageService::share().triggerCommunityEvent());
    }
};

// Each confirmation makes a new navigator and gives it the caller's callback, wrapped as a
// TokenCompletion, so two confirmations never share one callback.
class WiredSavingSmartOtp final : public saving_product::SavingSmartOtp
{
public:
    void confirm(std::function<void(QString token)> onToken) override
    {
        totp::totpInjector().create<totp::TotpNavigator>()->start(
            totp::TokenCompletion(std::move(onToken)));
    }
};

// The registration contract is drawn up by the identity feature.
class WiredSavingRegistrationContract final : public saving_product::SavingRegistrationContract
{
public:
    QCoro::Task<QString> url(QString registrationDate) override
    {
        // The date is moved into the helper's call, and the task gets a name before it is awaited,
        // as elsewhere in these wirings.
        auto asking =
            ekyc::ContractPreviewHelper::getContractRegistrationSaving(std::move(registrationDate));
        QString address = co_await std::move(asking);
        co_return address;
    }
};

// The withdraw screen's amount goes back to the savings' own confirmation of that contract.
class SavingContractWithdrawal final : public deposit_withdraw::SavingWithdrawTarget
{
public:
    explicit SavingContractWithdrawal(std::function<void(qint64 amount)> confirm)
        : m_confirm(std::move(confirm))
    {}

    void confirm(qint64 amount) override { m_confirm(amount); }

private:
    // Must hold a callable: calling an empty std::function throws std::bad_function_call.
    std::function<void(qint64 amount)> m_confirm;
};

// Sends the savings to the deposit and withdraw pages; only the withdrawal brings something back,
// through the confirm callback.
class WiredSavingMoneyPages final : public saving_product::SavingMoneyPages
{
public:
    void depositPreOrder(qint64 amount) override
    {
        // Not from order entry: the payment information returns where it began.
        deposit_withdraw::setIsFastDeposit(false);
        deposit_withdraw::depositWithdrawInjector()
            .get<deposit_withdraw::DepositPreOrderNavigator>()
            .start(amount);
    }
    void withdrawFromSaving(qint64 held, std::function<void(qint64 amount)> confirm) override
    {
        // The held amount goes in beside the target. The shared_ptr keeps the callback alive after
        // this function returns: if 2000 is passed to the target's confirm, the savings' callback
        // runs with 2000.
        deposit_withdraw::depositWithdrawInjector()
            .get<deposit_withdraw::WithdrawInputNavigator>()
            .startFromsaving(
                {held, std::make_shared<SavingContractWithdrawal>(std::move(confirm))});
    }
};

} // namespace

void wireSavings(RouteTable &table, AppChangeNotifier &appState)
{
    const auto cash = std::make_shared<WiredSavingCash>();
    const auto visibility = std::make_shared<WiredSavingVisibility>(appState);
    const auto records = std::make_shared<WiredSavingUserRecords>(appState);
    const auto feedback = std::make_shared<WiredSavingFeedback>();
    // The function's address is passed, not its result, so the document client is not fetched
    // during the wiring.
    saving_product::configureSvProductDocuments(&documents);
    saving_product::configureSvProductBloc(
        {.visibility = visibility,
         .cash = cash,
         .records = records,
         .signContract = std::make_shared<WiredSavingContractSigner>(),
         .feedback = feedback});
    saving_product::configureSavingMain(
        {.cash = cash, .visibility = visibility, .records = records, .feedback = feedback});
    saving_product::configureSvProductMoney(std::make_shared<WiredSavingMoneyPages>());
    // The fixed-term flow takes no feedback object; in its place come the smart OTP and the
    // registration contract, which the other two set-ups do not get.
    saving_product::configureSavingFixed(
        {.cash = cash,
         .visibility = visibility,
         .records = records,
         .smartOtp = std::make_shared<WiredSavingSmartOtp>(),
         .registrationContract = std::make_shared<WiredSavingRegistrationContract>()});
    // Comes last, so the sources above are in place by the time a savings route can be opened.
    saving_product::registerSavingPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
