/*
 * Builds the portfolio tab and registers the sector detail page. tabDependencies() gathers use
 * cases from the portfolio injector, optional hooks and lambdas over the navigation service into
 * one struct. PortfolioTab moves that struct into a PortfolioChangeNotifier, which loads the data,
 * and then shows a PortfolioScreenV2 built on that notifier. The lambdas hold the navigation
 * service by reference, so it has to outlive the tab and the work the notifier still has in
 * flight.
 */
#include "features/portfolio/portfolio_pages.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_order_hooks.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/navigation/portfolio_navigator_hooks.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/portfolio_routes.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/sv_product_injector.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

QCoro::Task<saving_product::SavingProfileV2> portfolioSavingProfile()
{
    // Kept in a local so the use case lives in the coroutine frame until the awaited call has
    // finished.
    const std::unique_ptr<saving_product::SavingGetProfileV2UseCase> useCase =
        saving_product::svProductInjector().create<saving_product::SavingGetProfileV2UseCase>();
    co_return co_await useCase->call();
}

// Asks the market feature for the one symbol and takes the first company returned. A failed
// request throws through to the awaiting caller; PortfolioChangeNotifier::toStockDetail() catches
// it and shows the error instead of opening the detail.
QCoro::Task<std::optional<market::CWDetail>> portfolioWarrantTerms(QString symbol)
{
    const auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    auto request = useCases->getListCompanyBySymbols({symbol});
    const QList<market::CompanySimple> companies = co_await std::move(request);
    // A symbol the company list lacks has no terms: its detail reads the stock on its own.
    if (companies.isEmpty())
        co_return std::nullopt;
    co_return companies.front().cwDetail;
}

// Used when no pendingLoOrders hook is set, so loading pending orders yields an empty list.
QCoro::Task<QList<PortfolioPendingOrder>> portfolioNoOrders()
{
    co_return QList<PortfolioPendingOrder>();
}

PortfolioTabDependencies tabDependencies(rx::BehaviorSubject<bool> &hidden,
                                         NavigationServiceType &navigation)
{
    Container &c = portfolioInjector();
    // The hooks are read while the tab is being built, so they have to be set before that.
    // isLimitOrder and walletRebuilt may stay empty, because the notifier tests both before
    // calling them.
    const PortfolioOrderHooks &orders = portfolioOrderHooks();
    return {
        .balance = c.get<GetBalanceOverviewUseCase>(),
        .holdings = c.get<GetPortfoliosUseCase>(),
        .navigator = c.get<PortfolioNavigator>(),
        .savingProfile = &portfolioSavingProfile,
        .livePrices =
            [] {
                return market::marketInjector().create<market::MarketLiveStocksUseCase>()->call();
            },
        .hiddenBalance = hidden,
        .pendingLoOrders = orders.pendingLoOrders ? orders.pendingLoOrders : &portfolioNoOrders,
        .cancelOrder = orders.cancelOrder,
        .warrantTerms = &portfolioWarrantTerms,
        .confirmCancel =
            [&navigation] {
                return navigation.showConfirmDialog(
                    i18n(QStringLiteral("portfolio_cancel_title")),
                    i18n(QStringLiteral("portfolio_cancel_description")),
                    i18n(QStringLiteral("portfolio_confirm")),
                    i18n(QStringLiteral("portfolio_skip")));
            },
        .loading =
            [&navigation](bool showing) {
                showing ? navigation.showLoading() : navigation.hideLoading();
            },
        .snackBar = [&navigation](QString message) { navigation.showSnackBar(i18n(message)); },
        .messageDialog = [&navigation](QString message) { navigation.showMessageDialog(message); },
        .showSheet =
            [&navigation](QWidget *sheet) { launch(nullptr, navigation.modalBottomPage(sheet)); },
        .closeSheet = [&navigation] { navigation.pop(); },
        .showError =
            [&navigation](std::exception_ptr error) { navigation.showExceptionDialog(error); },
        .isLimitOrder = orders.isLimitOrder,
        .storedGainLoss = CacheService::shared().getPortfolioGainLoss(),
        .publishWallet = [](const market::Wallet &wallet) { setCurrentWallet(wallet); },
        .walletRebuilt = portfolioNavigatorHooks().walletRebuilt,
    };
}

} // namespace

// The notifier is created in the initializer list, before the body runs, because the screen is
// constructed on a reference to it.
PortfolioTab::PortfolioTab(rx::BehaviorSubject<bool> &hiddenBalance,
                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_notifier(
          std::make_unique<PortfolioChangeNotifier>(tabDependencies(hiddenBalance, navigation)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new PortfolioScreenV2(*m_notifier, this);
    layout->addWidget(m_screen);
}

// The order matters: left to QWidget's destructor, the child screen would be deleted only after
// the m_notifier member was gone. Deleting it here also removes it from the parent's children, so
// it is not deleted twice. The notifier's own destructor calls dispose() again, which returns at
// once.
PortfolioTab::~PortfolioTab()
{
    // The screen reads the holder until it is gone.
    delete m_screen;
    m_notifier->dispose();
}

// The page is returned without a parent, so whoever asks the table for it takes ownership. The
// handlers capture the navigation service by reference, so it must live as long as the table can
// still build pages or such a page is open.
void registerPortfolioPages(RouteTable &table, NavigationServiceType &navigation)
{
    table.registerPage(
        kPortfolioSectorRoute, [&navigation](const PortfolioSectorArgs &argument) -> QWidget * {
            return new PortfolioSectorDetailScreen(argument, [&navigation] { navigation.pop(); });
        });
}

} // namespace tovra::portfolio
