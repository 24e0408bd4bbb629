/*
 * Makes three separate walks: the awards, the promotion code and the total-assets card. Each
 * starts from the same route depth and pops back to it, so one that stops early doesn't disturb
 * the next. The first two open their screens through the award navigator and recognise them by
 * casting the top route's content; the third pushes a page built here, after starting the wallet's
 * loading. All pictures are of the whole window, so sheets and snack bars are included.
 */
#include "promotion_tour.h"

#include "app/app_change_notifier.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_change_notifier.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_skeleton.h"
#include "features/promotion/award/ui/award_change_notifier.h"
#include "features/promotion/award/ui/award_screen.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/promotion_code/ui/promotion_screen.h"
#include "features/promotion/promotion_injector.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/theme/home_bg_gradient.h"

#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::tour {

namespace {

// Null on an empty stack; callers can cast the result without a check, as qobject_cast of null is
// null.
QWidget *promotionTourTop(NavigationService &navigation)
{
    const int top = navigation.routeCount() - 1;
    return top < 0 ? nullptr : navigation.routeContent(top);
}

/// The card over the home's gradient, as the home places it, with its skeleton below.
class PromotionTourHomeCards final : public QWidget
{
public:
    PromotionTourHomeCards()
    {
        // Captured by reference in the name callback below, so the application state must outlive
        // the card.
        auto &appState = locator().get<AppChangeNotifier>();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 48, 16, 16);
        column->setSpacing(16);
        card = new portfolio::PortfolioTotalBalance(portfolio::portfolioTotalBalanceDependencies(
            appState.isHiddenUserBalanceSink(), [&appState] {
                // Read each time the card asks; without user information the name is empty and
                // userInfo() isn't touched.
                return appState.hasUserInfo() ? appState.userInfo().fullName : QString();
            }));
        column->addWidget(card);
        column->addWidget(new portfolio::PortfolioTotalBalanceSkeleton);
        column->addStretch(1);
    }

    // Public so that the tour can press its eye button. The layout makes this widget its parent,
    // so the pointer is good only while the page exists.
    portfolio::PortfolioTotalBalance *card = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), homeBgGradient(width()));
    }
};

QCoro::Task<> promotionTourLoadWallet()
{
    auto &balance = portfolio::portfolioInjector().get<portfolio::GetBalanceOverviewUseCase>();
    auto &holdings = portfolio::portfolioInjector().get<portfolio::GetPortfoliosUseCase>();
    // Both calls are made before either is awaited; QCoro tasks start at once, so the two loads
    // overlap instead of running one after the other. Their results are dropped here, and an
    // exception from the first leaves before the second is awaited.
    auto balanceTask = balance.call();
    auto holdingsTask = holdings.call();
    co_await std::move(balanceTask);
    co_await std::move(holdingsTask);
}

} // namespace

void tourPromotions(NavigationService &navigation, QWidget &window,
                    const std::function<void(QWidget &, const QString &, const QString &)> &save,
                    const std::function<void(int ms)> &settle)
{
    const int before = navigation.routeCount();
    auto &awards = promotion::promotionInjector().get<promotion::AwardNavigator>();
    awards.start();
    settle(2000);
    save(window, QStringLiteral("/award"), QStringLiteral("unreceived awards of the demo user"));
    auto *screen = qobject_cast<promotion::AwardScreen *>(promotionTourTop(navigation));
    if (screen) {
        // A missing or empty list skips both sheets, but the received tab is still pictured.
        const auto pending = screen->notifier().unreceived().awards;
        if (pending && !pending->items.isEmpty()) {
            awards.showDetailAward(pending->items.front());
            settle(600);
            save(window, QStringLiteral("award_detail"), QStringLiteral("detail sheet"));
            // Popped exactly once: the award screen underneath is still needed for the second
            // sheet and the tabs.
            navigation.pop();
            settle(300);
            awards.showCongratulation(pending->items.front());
            settle(600);
            save(window, QStringLiteral("award_congratulation"),
                 QStringLiteral("congratulation sheet of a money award"));
            navigation.pop();
            settle(300);
        }
        if (auto *tabs = screen->findChild<TovraTabBar *>())
            tabs->setCurrentIndex(1);
        // Gives the second tab time to load before its picture.
        settle(1500);
        save(window, QStringLiteral("/award"), QStringLiteral("received awards"));
    }
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(200);

    // The award screen is gone by now, so the cast below can only match a screen opened by this
    // call.
    awards.toPromotion();
    settle(800);
    if (auto *promotionScreen =
            qobject_cast<promotion::PromotionScreen *>(promotionTourTop(navigation))) {
        promotionScreen->codeField()->setText(QStringLiteral("tovra2026"));
        settle(300);
        save(window, QStringLiteral("/promotion"), QStringLiteral("a code typed"));
        promotionScreen->confirmButton()->click();
        settle(1500);
        save(window, QStringLiteral("promotion_congrats"), QStringLiteral("accepted code"));
        // Takes away just the congratulation, since the promotion screen's field and button are
        // used again for the refused code.
        navigation.pop();
        settle(300);
        promotionScreen->codeField()->setText(QStringLiteral("KHONGCO"));
        promotionScreen->confirmButton()->click();
        settle(700);
        save(window, QStringLiteral("/promotion"), QStringLiteral("refused code: red snack bar"));
        settle(1200);
    }
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(200);

    // Launched, not awaited: the loading proceeds while the settle below runs the event loop, and
    // its 2500 ms have to cover both the loading and the card's update.
    launch(nullptr, promotionTourLoadWallet());
    auto *cards = new PromotionTourHomeCards;
    auto page = navigation.pushPage(cards);
    settle(2500);
    save(window, QStringLiteral("total_assets_card"), QStringLiteral("card and its skeleton"));
    cards->card->eyeButton()->click();
    settle(300);
    save(window, QStringLiteral("total_assets_card"), QStringLiteral("balances hidden"));
    // A second press shows the balances again. The hidden flag comes from the application state,
    // not from this page, so it would otherwise stay set after the page is popped.
    cards->card->eyeButton()->click();
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(200);
}

} // namespace tovra::tour
