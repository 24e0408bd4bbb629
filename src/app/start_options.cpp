/*
 * Drives the interface from environment variables in place of a user. The tab option either
 * schedules a whole tour in advance or switches to one tab on the next turn of the event loop,
 * after which a stock page may open over it. The timers have the view model as context, so they
 * stop when it is destroyed.
 */
#include "app/start_options.h"

#include "core/enum_from_string.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tovra {

namespace {

constexpr int kTourStepMs = 2000;

/// Every tab, then ten stock pages opened and closed one after another, then the home tab.
void startTour(screens::MainTabBarViewModel &viewModel)
{
    auto *model = &viewModel; // the timers stop with it
    // All steps are scheduled now, each 2000 ms after the one before. With five tabs, the tabs
    // change at 2 to 10 s, the first stock opens at 12 s and closes at 14 s, the tenth closes at
    // 50 s, and home follows at 52 s.
    int step = 1;
    for (const auto tab : screens::kMainTabBarItems)
        QTimer::singleShot(kTourStepMs * step++, &viewModel,
                           [model, tab] { model->changeTab(tab); });
    for (const char *symbol :
         {"ACB", "BID", "CTG", "FPT", "HPG", "MWG", "SSI", "TCB", "VCB", "VNM"}) {
        QTimer::singleShot(kTourStepMs * step++, &viewModel, [symbol] {
            market::marketInjector().get<market::StockScreenNavigator>().start(
                {QString::fromLatin1(symbol), {}});
        });
        QTimer::singleShot(kTourStepMs * step++, &viewModel,
                           [] { locator().get<NavigationServiceType>().pop(); });
    }
    QTimer::singleShot(kTourStepMs * step, &viewModel,
                       [model] { model->changeTab(screens::MainTabBarItem::home); });
}

/// The stock page of `symbol` over the tab bar; a warrant's with its terms, as the lists open it.
QCoro::Task<> openStartStock(QString symbol)
{
    // The use case is kept in the coroutine, so it outlives the lookup that is awaited below.
    auto companies = market::marketInjector().create<market::MarketGetListCompanyInListUseCase>();
    auto finding = companies->call(QStringList{symbol});
    const QList<market::CompanySimple> found = co_await std::move(finding);
    std::optional<market::CWDetail> terms;
    // A symbol that is not found still opens its page, with no warrant terms.
    if (!found.isEmpty())
        terms = found.first().cwDetail;
    market::marketInjector().get<market::StockScreenNavigator>().start(
        {std::move(symbol), std::move(terms)});
}

} // namespace

void applyStartTabOption(screens::MainTabBarViewModel &viewModel)
{
    const QString name = qEnvironmentVariable("TOVRA_START_TAB");
    if (name.isEmpty())
        return;
    if (name == QLatin1String("tour")) {
        startTour(viewModel);
        return;
    }
    const auto item = enumOrNullFromString<screens::MainTabBarItem>(name);
    // A name that matches no tab ends here, so the stock option is not read either; it has no
    // effect without a valid tab.
    if (!item)
        return;
    // After the tab bar's first layout, as a tap would come.
    QTimer::singleShot(0, &viewModel, [model = QPointer(&viewModel), tab = *item] {
        if (!model)
            return;
        model->changeTab(tab);
        const QString stock = qEnvironmentVariable("TOVRA_START_STOCK");
        if (!stock.isEmpty())
            launch(model, openStartStock(stock));
    });
}

void showMainWindow(QWidget &window)
{
    // The test is whether the variable exists, not what it holds: a value of "0" minimises the
    // window too.
    if (qEnvironmentVariableIsSet("TOVRA_START_MINIMIZED"))
        window.showMinimized();
    else
        window.show();
}

} // namespace tovra
