#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/sv_product_pages.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <nlohmann/json.hpp>

namespace tovra::wiring {

namespace {

QCoro::Task<> signSavingContract(QString code, QString savingRegistrationDate)
{
    const std::unique_ptr<ekyc::EkycSignContractUseCase> useCase =
        ekyc::ekycInjector().create<ekyc::EkycSignContractUseCase>();
    auto signing = useCase->call(std::move(code), std::move(savingRegistrationDate));
    co_await std::move(signing);
}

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
        .signContract = &signSavingContract,
        .loading =
            [](bool showing) { showing ? navigation().showLoading() : navigation().hideLoading(); },
        .snackBar = [](QString message) { navigation().showSnackBar(message); },
        .showError = [](std::exception_ptr error,
                        QString title) { navigation().showExceptionDialog(error, title); },
        .noAccountAfterStart =
            [] { launch(nullptr, FirebaseInAppMessageService::share().triggerCommunityEvent()); },
    };
}

} // namespace

void wireSavings(RouteTable &table, AppChangeNotifier &appState)
{
    saving_product::configureSvProductDocuments(&documents);
    saving_product::configureSvProductBloc(required<saving_product::SvProductBlocHooks>(
        "saving_product::SvProductBlocHooks", savingBlocHooks(appState)));
    saving_product::registerSavingPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
