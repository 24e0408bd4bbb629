#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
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
        const std::unique_ptr<ekyc::EkycSignContractUseCase> useCase =
            ekyc::ekycInjector().create<ekyc::EkycSignContractUseCase>();
        auto signing = useCase->call(std::move(code), std::move(savingRegistrationDate));
        co_await std::move(signing);
    }
};

saving_product::SvProductBlocHooks savingBlocHooks(AppChangeNotifier &appState)
{
    return {
        .hiddenBalance = [&appState] { return appState.isHiddenUserBalanceStream(); },
        .setHiddenBalance =
            [&appState](bool hidden) { appState.isHiddenUserBalanceSink().add(hidden); },
        .walletCash =
            [] {
                return portfolio::portfolioInjector()
                    .get<portfolio::WalletChangedUseCase>()
                    .call()
                    .map([](const market::Wallet &wallet) { return wallet.amount; });
            },
        .lastSignContractCode = [&appState]() -> std::optional<QString> {
            if (!appState.hasUserInfo() || !appState.userInfo().lastSignContract)
                return std::nullopt;
            return appState.userInfo().lastSignContract->code;
        },
        .signContract = std::make_shared<WiredSavingContractSigner>(),
        .loading =
            [](bool showing) { showing ? navigation().showLoading() : navigation().hideLoading(); },
        .snackBar = [](QString message) { navigation().showSnackBar(message); },
        .showError =
            [](std::exception_ptr error, QString title) {
                saving_product::showSavingFailure(navigation(), error, title);
            },
        .noAccountAfterStart =
            [] { launch(nullptr, FirebaseInAppMessageService::share().triggerCommunityEvent()); },
    };
}

QCoro::Task<std::optional<saving_product::SavingCashBalance>> savingCashBalance()
{
    auto loading =
        portfolio::portfolioInjector().get<portfolio::GetBalanceOverviewUseCase>().call();
    const BaseResponse<portfolio::BalanceOverview> answer = co_await std::move(loading);
    if (!answer.data())
        co_return std::nullopt;
    co_return saving_product::SavingCashBalance{answer.data()->amount, answer.data()->blockAmount};
}

saving_product::SavingMainHooks savingMainHooks(AppChangeNotifier &appState)
{
    return {
        .balance = &savingCashBalance,
        .contestBuyingPower = [] { return portfolio::moxWallet().buyingPower; },
        .hiddenBalance = [&appState] { return appState.isHiddenUserBalanceStream(); },
        .setHiddenBalance =
            [&appState](bool hidden) { appState.isHiddenUserBalanceSink().add(hidden); },
        .hasUsedFixedTerm = [] { return CacheService::shared().getHasUsedFixedTermSaving(); },
        .loading =
            [](bool showing) { showing ? navigation().showLoading() : navigation().hideLoading(); },
        .snackBar =
            [](QString message, bool failure) {
                failure ? navigation().showSnackBar(message, QColor::fromRgba(palette::kLoss))
                        : navigation().showSnackBar(message);
            },
        .messageDialog = [](QString message) { navigation().showMessageDialog(message); },
    };
}

void joinMoney()
{
    saving_product::configureSvProductMoney({
        .depositPreOrder =
            [](qint64 amount) {
                // Not from order entry: the payment information returns where it began.
                deposit_withdraw::setIsFastDeposit(false);
                deposit_withdraw::depositWithdrawInjector()
                    .get<deposit_withdraw::DepositPreOrderNavigator>()
                    .start(amount);
            },
        .withdrawFromSaving =
            [](qint64 held, std::function<void(qint64)> confirm) {
                deposit_withdraw::depositWithdrawInjector()
                    .get<deposit_withdraw::WithdrawInputNavigator>()
                    .startFromsaving({held, std::move(confirm)});
            },
    });
}

saving_product::SavingFixedHooks savingFixedHooks(AppChangeNotifier &appState)
{
    return {
        .balance = &savingCashBalance,
        .hiddenBalance = [&appState] { return appState.isHiddenUserBalanceStream(); },
        .setHiddenBalance =
            [&appState](bool hidden) { appState.isHiddenUserBalanceSink().add(hidden); },
        .markUsedFixedTerm = [] { CacheService::shared().markUsedFixedTermSaving(); },
        .confirmSmartOtp =
            [](std::function<void(QString)> onToken) {
                totp::totpInjector().create<totp::TotpNavigator>()->start(
                    totp::TokenCompletion(std::move(onToken)));
            },
        .registrationContractUrl = [](QString date) -> QCoro::Task<QString> {
            auto asking =
                ekyc::ContractPreviewHelper::getContractRegistrationSaving(std::move(date));
            QString address = co_await std::move(asking);
            co_return address;
        },
    };
}

} // namespace

void wireSavings(RouteTable &table, AppChangeNotifier &appState)
{
    saving_product::configureSvProductDocuments(&documents);
    saving_product::configureSvProductBloc(required<saving_product::SvProductBlocHooks>(
        "saving_product::SvProductBlocHooks", savingBlocHooks(appState)));
    saving_product::configureSavingMain(required<saving_product::SavingMainHooks>(
        "saving_product::SavingMainHooks", savingMainHooks(appState)));
    joinMoney();
    saving_product::configureSavingFixed(required<saving_product::SavingFixedHooks>(
        "saving_product::SavingFixedHooks", savingFixedHooks(appState)));
    saving_product::registerSavingPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
