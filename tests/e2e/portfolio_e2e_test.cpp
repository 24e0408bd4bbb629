// The portfolio tab after real orders against the sandbox: the bought holding and the cash, the
// resting limit order with the way to its detail, and the community view of a portfolio.

#include "core/registry/container.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/community_portfolio/cm_portfolio_injector.h"
#include "features/community_portfolio/data/cm_portfolio_service.h"
#include "features/magazine/ui/education/edu_first_time_dialog.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/portfolio/ui/portfolio_assets_chart.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_indicator.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/portfolio/ui/portfolio_stock_distribution.h"
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "order_flow_steps.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "shared/text/text_helper.h"
#include "support/fault_proxy.h"
#include "support/screenshot_folder.h"
#include "widgets/animation/animated_text.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/info_button.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/states/error_retry_normal.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QMovie>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>

namespace tovra::test {
namespace {

// Drives the running app through its portfolio tab against a sandbox server and compares what is
// drawn with the tab's notifier and the server's ledger. The helpers open the tab, clear what lies
// over it, click and turn the wheel as a person would, and wait for a state instead of assuming
// it. A test launches the app first, then opens the tab and keeps that pointer while order pages
// come and go above it, since the tab is expected to stay the same object. The fault cases put a
// proxy between app and server, and the community case calls its service with no screen.
class PortfolioE2E : public OrderFlowPages
{
protected:
    /// The main tab bar on its portfolio tab, once the tab shows a wallet.
    portfolio::PortfolioTab *openPortfolioTab()
    {
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        EXPECT_NE(tabs, nullptr);
        // EXPECT_NE records the failure but does not stop, so the null has to be turned away here
        // before it is used below.
        if (!tabs)
            return nullptr;
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::categories));
        portfolio::PortfolioTab *tab = nullptr;
        // The tab is looked up again on each poll because it may not exist until the tap has taken
        // effect. After a timeout the last tab found is still returned, so a non-null result alone
        // does not prove that a wallet arrived; the recorded failure does.
        EXPECT_TRUE(pagesWaitFor([&] {
            tab = tabs->findChild<portfolio::PortfolioTab *>();
            return tab && tab->isVisible() && tab->notifier().wallet().has_value();
        })) << "the portfolio tab shows no wallet";
        return tab;
    }

    /// A person's click where `widget` is drawn, sent to its window.
    static void clickOnWindow(QWidget *widget)
    {
        // The ASSERT macros return from this helper alone. The calling test goes on, so it has to
        // check the effect of the click itself.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
        // The click goes to the native window, not to the widget, so Qt picks the receiver by
        // position. Anything drawn over the widget takes the click, as it would for a person.
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*widget));
    }

    /// What stands over the tab on a first start: the tour, ended as its last step ends it; the
    /// terms update, put off by a tap beside it; an invitation to the lessons, closed by its
    /// cross. Each is closed on purpose: a click meant for the tab must not be spent on one.
    void closeWhatStandsOverTheTab()
    {
        // The tour is ended through the view model's flag, not by clicks, and has to be gone
        // before the search for the other two begins.
        locator().get<screens::MainTabBarViewModel>().setShowFirstTimeTour(false);
        drainEvents(5);
        // The cross is searched for anew at each call, because the invitation can turn up late and
        // its widgets go away once it is closed. Hidden crosses do not count.
        const auto invitation = [&]() -> QWidget * {
            for (QWidget *cross : m_app->findChildren<QWidget *>(QStringLiteral("firstTimeClose")))
                if (cross->isVisible())
                    return cross;
            return nullptr;
        };
        // Only the topmost route is considered. The result is that route's widget, the barrier
        // that takes the tap beside the dialog, while routeContent() gives what the dialog holds.
        const auto dialog = [&]() -> QWidget * {
            const int top = navigation().routeCount() - 1;
            return top >= 0 && navigation().routeKind(top) == RouteKind::Dialog
                       ? navigation().routeWidget(top)
                       : nullptr;
        };
        (void)pagesWaitFor([&] { return invitation() || dialog(); }, 3000);
        // Nothing may turn up within the three seconds above, which is no failure, so that wait's
        // result is dropped. Each pass closes one thing, and the limit of five keeps a dialog that
        // refuses to close from hanging the test.
        for (int shown = 0; shown < 5 && (invitation() || dialog()); ++shown) {
            QWidget *barrier = dialog();
            const int top = navigation().routeCount() - 1;
            // The kind of dialog decides how it is closed. The lessons' dialog has a cross, and so
            // has an invitation that is not a dialog route at all, where `barrier` is null; both
            // go to the else branch.
            if (barrier &&
                !qobject_cast<magazine::EducationFirstTimeUser *>(navigation().routeContent(top))) {
                // Beside the dialog, in the window's corner.
                ASSERT_TRUE(waitForTapToLand(*barrier, QPoint(8, 8)));
                QTest::mouseClick(m_app->windowHandle(), Qt::LeftButton, {},
                                  barrier->mapTo(m_app.get(), QPoint(8, 8)));
            } else {
                clickOnWindow(invitation());
            }
            drainEvents(20);
            // Gives the closed one time to leave the screen, so that the next pass does not find
            // it again and spend a click on it.
            QTest::qWait(300);
        }
        // Whatever is still up here would swallow the test's later clicks, so the helper fails now
        // and not at some unrelated step.
        ASSERT_EQ(invitation(), nullptr);
        ASSERT_EQ(dialog(), nullptr);
    }

    /// One notch of the wheel down over the middle of the window, to the page that scrolls
    /// there; false when nothing scrolls there.
    bool turnTheWheel()
    {
        QWidget &window = *m_app->window();
        const QPoint middle(window.width() / 2, window.height() / 2);
        QWidget *under = window.childAt(middle);
        // Climbs from the deepest child at the middle to the nearest scroll area with a vertical
        // range. An inner area whose content fits, such as a strip that scrolls sideways, has a
        // maximum of 0 and is passed over, so the page around it gets the wheel.
        while (under &&
               !(qobject_cast<QAbstractScrollArea *>(under) &&
                 static_cast<QAbstractScrollArea *>(under)->verticalScrollBar()->maximum() > 0))
            under = under->parentWidget();
        if (!under)
            return false;
        QWidget *viewport = static_cast<QAbstractScrollArea *>(under)->viewport();
        // Qt counts the wheel in eighths of a degree, so 120 is one notch of 15 degrees, and the
        // minus sign turns it towards the user, which scrolls down. The pixel delta stays empty,
        // as with an ordinary mouse.
        QWheelEvent wheel(viewport->mapFrom(&window, QPointF(middle)),
                          window.mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The viewport is the widget that receives wheel events in a scroll area, which is why the
        // position above is mapped into its coordinates.
        QCoreApplication::sendEvent(viewport, &wheel);
        return true;
    }

    /// Turns the wheel until `widget` is drawn whole inside the window; false when the page
    /// ends first.
    bool wheelUntilShown(QWidget *widget)
    {
        QWidget &window = *m_app->window();
        // The position is measured again on each turn, since the last notch moved the page. The
        // wheel turns one way only: a widget above the window is never reached.
        for (int turn = 0; turn < 40; ++turn) {
            const QRect drawn(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            // Being inside the window is not enough while the page glides, because it may carry
            // the widget out again. So the place is measured once more after the page has come to
            // rest, and a widget that slid out counts as not shown.
            if (widget->isVisible() && window.rect().contains(drawn))
                return settled(*widget) &&
                       window.rect().contains(
                           QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
            // At the end of the page the scroll area is still found and the wheel still reports
            // true, so there the limit of 40 turns ends the loop. This exit is for a page with
            // nothing to scroll.
            if (!turnTheWheel())
                return false;
            drainEvents(5);
        }
        return false;
    }

    /// Waits for the page under `widget` to stop gliding, as a person waits before tapping: a
    /// press on a page still in motion stops it instead.
    bool settled(const QWidget &widget)
    {
        const QWidget &window = *m_app->window();
        QPoint last = widget.mapTo(&window, QPoint(0, 0));
        // Looks every 20 ms, at most 150 times, so a page that never rests gives false after about
        // three seconds.
        for (int still = 0, frame = 0; frame < 150; ++frame) {
            QTest::qWait(20);
            const QPoint now = widget.mapTo(&window, QPoint(0, 0));
            // Rest means five equal readings in a row, about 100 ms; one change starts the count
            // again. With a start at 320 and readings of 300, 280, 280, 280, 280, 280, 280,
            // `still` goes 0, 0, 1, 2, 3, 4, 5 and the seventh reading returns true.
            still = now == last ? still + 1 : 0;
            last = now;
            if (still >= 5)
                return true;
        }
        return false;
    }

    /// Back to the portfolio by the result's own button.
    portfolio::PortfolioTab *viewPortfolio(buysell::BuySellProcess *process)
    {
        // The button is found by its translated label, so the lookup follows the app's language.
        pagesTap(pagesButton(process, i18n(QStringLiteral("View portfolio"))));
        EXPECT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }));
        // The tab is taken from the page now on top. Callers compare it with the pointer they got
        // at opening, which shows that the tab was kept and not built anew.
        auto *tab = topPage()->findChild<portfolio::PortfolioTab *>();
        EXPECT_TRUE(tab && pagesWaitFor([&] { return tab->isVisible(); }));
        return tab;
    }

    // True when a label or figure under `root` reads exactly `text`: a label "Cash 0đ" does not
    // match "0đ". Hidden ones count too, so a caller who needs the text on screen must check
    // visibility as well.
    [[nodiscard]] static bool showsText(const QWidget *root, const QString &text)
    {
        const auto labels = root->findChildren<QLabel *>();
        const auto figures = root->findChildren<FigureLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel *label) { return label->text() == text; }) ||
               std::any_of(figures.begin(), figures.end(),
                           [&](const FigureLabel *figure) { return figure->text() == text; });
    }

    /// The cards named `name` that show `symbol` in one of their texts.
    [[nodiscard]] static QList<QWidget *> cardsOf(const QWidget *root, const char *name,
                                                  const QString &symbol)
    {
        QList<QWidget *> found;
        for (QWidget *card : root->findChildren<QWidget *>(QLatin1String(name))) {
            const auto labels = card->findChildren<QLabel *>();
            const auto buttons = card->findChildren<QAbstractButton *>();
            // Buttons are searched beside labels because a holding's symbol is itself a button.
            // The match is by part of the text, so a symbol inside a longer line is found, and a
            // card is added once however many of its texts match. Visibility is not checked.
            if (std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel *label) { return label->text().contains(symbol); }) ||
                std::any_of(buttons.begin(), buttons.end(), [&](const QAbstractButton *button) {
                    return button->text().contains(symbol);
                }))
                found.append(card);
        }
        return found;
    }

    /// The tab through a proxy that breaks every `route` answer: the error with its retry,
    /// never an empty wallet; once the network heals, "Thử lại" brings the figures.
    void expectTheErrorThenTheFigures(const QString &route, FaultProxy::Fault fault)
    {
        // The proxy lives as long as this function, so the app has to be gone before it returns;
        // the last lines see to that.
        FaultProxy proxy(m_server.port());
        // The address must be in the environment before launch(), so that the app starts out
        // talking to the proxy and its first load already meets the fault.
        qputenv("TOVRA_BACKEND_URL", (proxy.baseUrl() + QStringLiteral("/api/")).toUtf8());
        // The pattern accepts one slash or more after "api", so "/api/portfolios" and
        // "/api//portfolios" both match. It has no end anchor, which lets longer paths under the
        // same route match too.
        proxy.arm("GET", QRegularExpression(QStringLiteral("^/api/+") + route), fault, 1000);
        launch(kFlowTrader);
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        ASSERT_NE(tabs, nullptr);
        // openPortfolioTab() cannot serve here: it waits for a wallet, and under the fault none
        // may come. The same steps are repeated with the error state as the thing to wait for.
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::categories));
        portfolio::PortfolioTab *tab = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            tab = tabs->findChild<portfolio::PortfolioTab *>();
            return tab && tab->isVisible() && tab->screen()->loadError()->isVisible();
        })) << "no error state";
        EXPECT_FALSE(tab->notifier().wallet());
        EXPECT_TRUE(
            showsText(tab, QStringLiteral("Không tải được tài sản của bạn. Vui lòng thử lại.")));
        // Both pages of the tab are checked, because either could present the failed load as an
        // empty account: a balance of "0đ" or the sentence about owning nothing.
        for (const int page : {0, 1}) {
            tab->screen()->setCurrentTab(page);
            drainEvents(5);
            for (const QLabel *label : tab->findChildren<QLabel *>()) {
                // A hidden label may well hold such a text without misleading anyone, so only what
                // is on screen is judged.
                if (!label->isVisible())
                    continue;
                EXPECT_NE(label->text(), QStringLiteral("0đ"));
                EXPECT_FALSE(label->text().contains(QStringLiteral("Bạn chưa sở hữu")))
                    << label->text().toStdString();
            }
        }
        tab->screen()->setCurrentTab(0);

        // The fault has to be lifted before the tap, or the retry would run into it again.
        proxy.disarm();
        QAbstractButton *retry = nullptr;
        for (auto *button : tab->screen()->loadError()->findChildren<QAbstractButton *>())
            if (button->text() == QStringLiteral("Thử lại"))
                retry = button;
        ASSERT_NE(retry, nullptr);
        pagesTap(retry);
        ASSERT_TRUE(pagesWaitFor([&] { return tab->notifier().wallet().has_value(); }));
        EXPECT_FALSE(tab->screen()->loadError()->isVisible());
        // The expected cash comes from the server's ledger, not from the app, so a wrong figure
        // cannot confirm itself.
        const QString cash = text_helper::formatBalance(double(ledger()["cash"].get<qint64>()));
        EXPECT_TRUE(pagesWaitFor([&] { return showsText(tab, cash); }))
            << "no cash of " << cash.toStdString();
        // The order matters: pending requests end first, then the app is destroyed while the proxy
        // still stands, and last the address is set back to the sandbox so that the next launch
        // does not look for a proxy that is gone.
        finishRequestsInFlight();
        m_app.reset();
        pointAppAtSandbox(m_server);
    }
};

TEST_F(PortfolioE2E, AfterAFilledBuyTheTabShowsTheHoldingAndTheCash)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);
    // The trader must start without this stock. Only then does the single card found later prove
    // that this purchase brought it.
    EXPECT_TRUE(cardsOf(tab, "portfolioStockItem", QStringLiteral("VCB")).isEmpty());

    buysell::BuySellProcess *process = marketBuy(QStringLiteral("VCB"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }));
    {
        // The result's picture lies on the page itself: no white square around the tick.
        QLabel *picture = nullptr;
        // The result's picture is recognised as the visible label that plays a movie.
        ASSERT_TRUE(pagesWaitFor([&] {
            for (QLabel *label : process->findChildren<QLabel *>())
                if (label->movie() && label->isVisible())
                    picture = label;
            return picture != nullptr;
        }));
        QTest::qWait(300);
        const QImage page = process->grab().toImage();
        const QRect box(picture->mapTo(process, QPoint(0, 0)), picture->size());
        // The movie can be smaller than its label, so the picture's edge is worked out from its
        // scaled size around the label's centre, not from the label's own edge.
        const QSize side = picture->movie()->scaledSize();
        // One point lies 3 pixels inside the picture's corner, the other 6 pixels left of the
        // picture in the same row. With a centre at x = 200 and a width of 100 they are x = 153
        // and x = 144. Equal colours there mean that the page shows through the corner.
        const QPoint corner(box.center().x() - side.width() / 2 + 3,
                            box.center().y() - side.height() / 2 + 3);
        const QPoint outside(box.center().x() - side.width() / 2 - 6, corner.y());
        EXPECT_EQ(QColor(page.pixel(corner)).name(), QColor(page.pixel(outside)).name());
        // Without this the corner check would also pass for a picture that was not drawn at all.
        EXPECT_NE(QColor(page.pixel(box.center())).name(), QColor(page.pixel(outside)).name())
            << "the tick is not drawn";
        // Both results' pictures, every frame: clear at the corners.
        for (const char *file : {"ic_order_success.gif", "ic_order_failed.gif"}) {
            QMovie movie(assetsDir() + QStringLiteral("/icons/stock/") + QLatin1String(file));
            ASSERT_TRUE(movie.isValid()) << file;
            // Each frame is checked, since one with an opaque background would flash a square for
            // a moment while the rest look right.
            for (int frame = 0; frame < movie.frameCount(); ++frame) {
                ASSERT_TRUE(movie.jumpToFrame(frame));
                const QImage image = movie.currentImage();
                // An alpha of 0 is fully transparent. Two opposite corners are probed, one pixel
                // in from the edge.
                EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << file << " frame " << frame;
                EXPECT_EQ(qAlpha(image.pixel(image.width() - 2, image.height() - 2)), 0)
                    << file << " frame " << frame;
            }
        }
    }
    ASSERT_EQ(viewPortfolio(process), tab) << "the same tab, refreshed";

    // Read once the result is shown, so the ledger already has the purchase in it.
    const auto account = ledger();
    const QString cash = text_helper::formatBalance(double(account["cash"].get<qint64>()));
    // Exactly one card is expected: none means the tab did not refresh, two would mean the holding
    // is listed twice.
    EXPECT_TRUE(pagesWaitFor([&] {
        return cardsOf(tab, "portfolioStockItem", QStringLiteral("VCB")).size() == 1;
    })) << "no VCB holding";
    // The cash is on the statistics page, which follows the wallet once it shows.
    tab->screen()->setCurrentTab(0);
    EXPECT_TRUE(pagesWaitFor([&] { return showsText(tab, cash); }))
        << "no cash of " << cash.toStdString();
    const auto &wallet = tab->notifier().wallet();
    ASSERT_TRUE(wallet);
    // The model is checked as well as the drawing, since a card with the right symbol could still
    // stand for a wrong quantity.
    const auto held =
        std::find_if(wallet->portfolio.holdings.begin(), wallet->portfolio.holdings.end(),
                     [](const auto &h) { return h.stockSymbol == QLatin1String("VCB"); });
    ASSERT_NE(held, wallet->portfolio.holdings.end());
    EXPECT_EQ(held->quantity, 100);
    EXPECT_EQ(wallet->amount, account["cash"].get<qint64>());
}

TEST_F(PortfolioE2E, RestingLimitOrderIsListedOpensItsDetailAndLeavesWhenCancelled)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);

    buysell::BuySellProcess *process = restingLimitBuy(QStringLiteral("FPT"), QStringLiteral("10"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Succeed"); }));
    ASSERT_EQ(viewPortfolio(process), tab);

    QList<QWidget *> cards;
    // `cards` is filled anew on each poll, so what remains after the wait are the widgets of the
    // latest list, not of one rebuilt meanwhile.
    ASSERT_TRUE(pagesWaitFor([&] {
        cards = cardsOf(tab, "pendingOrderCard", QStringLiteral("FPT"));
        return cards.size() == 1;
    })) << "the resting order is not listed";
    // The notifier must hold one order as well, because front() is read below and has to be the
    // order on the card.
    ASSERT_EQ(tab->notifier().pendingLoOrders().size(), 1);
    {
        // The symbol stands out in bold above a smaller, plain subtitle; a line parts them from
        // the figures.
        const auto *symbol =
            cards.front()->findChild<QLabel *>(QStringLiteral("pendingOrderSymbol"));
        const auto *subtitle =
            cards.front()->findChild<QLabel *>(QStringLiteral("pendingOrderSubtitle"));
        const auto *divider =
            cards.front()->findChild<QWidget *>(QStringLiteral("pendingOrderDivider"));
        ASSERT_TRUE(symbol && subtitle && divider);
        ASSERT_TRUE(pagesWaitFor([&] { return cards.front()->isVisible(); }))
            << "the card is not shown";
        EXPECT_TRUE(symbol->font().bold());
        EXPECT_FALSE(subtitle->font().bold());
        // Line heights are compared instead of point sizes, so the check holds whichever way the
        // fonts were sized.
        EXPECT_GT(QFontMetrics(symbol->font()).height(), QFontMetrics(subtitle->font()).height());
        EXPECT_TRUE(divider->isVisible());
        // Both edges are mapped into the card, since the two widgets may have different parents.
        // The line's top must not lie above the subtitle's lower edge.
        EXPECT_GE(divider->mapTo(cards.front(), QPoint(0, 0)).y(),
                  subtitle->mapTo(cards.front(), QPoint(0, subtitle->height())).y());
        EXPECT_GE(divider->width(), cards.front()->width() / 2);
    }
    // Kept as a copy, because the list it comes from changes while the detail page is open.
    const QString id = tab->notifier().pendingLoOrders().front().id;

    pagesTap(cards.front());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::OrderDetailScreen"); }));
    auto *detail = qobject_cast<buysell::OrderDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    // The cancel button can be null at first, so its appearance also serves as the sign that the
    // order has loaded and may be read.
    ASSERT_TRUE(pagesWaitFor([&] { return detail->cancelButton() != nullptr; }));
    EXPECT_EQ(detail->notifier().order()->id, id);
    pagesTap(detail->cancelButton());
    ConfirmDialog *dialog = nullptr;
    // The overlay may contain the dialog or be the dialog itself. findChild() looks at descendants
    // only, so the second case needs its own cast.
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = topOverlay() ? topOverlay()->findChild<ConfirmDialog *>() : nullptr;
        if (!dialog)
            dialog = qobject_cast<ConfirmDialog *>(topOverlay());
        return dialog != nullptr;
    }));
    pagesTap(dialog->confirmButton());
    // The update has to arrive before the page is left, so that the check below is about the tab's
    // list and not about an order still being cancelled.
    ASSERT_TRUE(pagesWaitFor([&] { return !m_updatedOrders.empty(); }));

    navigation().pop();
    // The list must empty without any reload by the test, both in the notifier and among the
    // cards.
    EXPECT_TRUE(pagesWaitFor([&] {
        return tab->notifier().pendingLoOrders().isEmpty() &&
               cardsOf(tab, "pendingOrderCard", QStringLiteral("FPT")).isEmpty();
    })) << "the cancelled order is still listed";
}

TEST_F(PortfolioE2E, AHoldingsSymbolAndItsSeeDetailsOpenTheStockDetail)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);
    portfolio::PortfolioStockItem *item = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        item = tab->findChild<portfolio::PortfolioStockItem *>();
        return item && item->isVisible();
    })) << "no holding is listed";
    // Whichever holding comes first will do. Its symbol is read from the item, so the test does
    // not depend on the seeded stocks.
    const QString symbol = item->holding().stockSymbol;

    // Hidden buttons are skipped because the row may keep the buttons of its other state, and a
    // tap on one of those would lead nowhere.
    const auto control = [&](const QString &text) -> QAbstractButton * {
        for (auto *button : item->findChildren<QAbstractButton *>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    };
    // The folded row is opened through its symbol, the unfolded one through its details button;
    // both must lead to the same stock.
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "Xem chi tiết" : "the symbol");
        item->setExpanded(expanded);
        QAbstractButton *button = control(expanded ? i18n(QStringLiteral("see_details")) : symbol);
        ASSERT_NE(button, nullptr);
        pagesTap(button);
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::market::StockScreenV2"); }))
            << "on top: " << topPageName().toStdString();
        EXPECT_EQ(qobject_cast<market::StockScreenV2 *>(topPage())->notifier().symbol, symbol);
        // A loading overlay left behind would cover the page and block the next pass.
        EXPECT_EQ(navigation().loadingCount(), 0);
        navigation().pop();
        // The next pass taps the same row, so the tab has to be on top again first.
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }));
    }
}

// At the desktop's width, with the seeded trader's 200 million of cash and four holdings: the
// bar of asset shares, the fade of the title as the page scrolls, the distribution's counting
// total and its divided rows, and a group's page.
TEST_F(PortfolioE2E, StatisticsPageDrawsTheBarCountsTheDistributionAndOpensAGroup)
{
    launch(kFlowTrader);
    m_app->resize(540, 1080);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    closeWhatStandsOverTheTab();

    auto *bar = tab->findChild<portfolio::PortfolioAssetsChart *>();
    ASSERT_NE(bar, nullptr);
    // 540 - 64 = 476 for the width, and 476 * 16 / 500 = 15.2 for the height, which is 15 in whole
    // pixels.
    EXPECT_EQ(bar->size(), QSize(476, 15)) << "a 100 % bar is the window less 64, 500 : 16";

    auto *card = tab->findChild<portfolio::PortfolioStockDistribution *>();
    ASSERT_NE(card, nullptr);
    auto *chart = card->findChild<portfolio::PortfolioDoughnut *>();
    ASSERT_NE(chart, nullptr);
    const QString shares =
        text_helper::formatDong(double(tab->notifier().wallet()->stockNormalValue()));
    // The total counts up, so the figure is awaited and not read at once. It is also the starting
    // value for the count down further on.
    ASSERT_TRUE(pagesWaitFor([&] { return chart->centerValue() == shares; }))
        << chart->centerValue().toStdString();

    // Scrolling past the total turns the title into the total, fading in over 200 ms.
    QPropertyAnimation *fade = tab->screen()->titleFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 200);
    EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::OutCubic);
    const QString totalText = text_helper::formatBalance(double(tab->notifier().totalAsset()));
    // The window at its lowest height, where the page scrolls past the total.
    m_app->resize(540, 720);
    drainEvents(10);
    bool faded = false;
    // Stops at the first notch that turns the title into the total; 20 turns are the limit if that
    // never happens.
    for (int turn = 0; turn < 20 && tab->screen()->title()->text() != totalText; ++turn) {
        turnTheWheel();
        // The fade lasts 200 ms and would be missed by looking once per notch. It is sampled right
        // after the wheel and then every 30 ms, up to ten times, until it has been seen running
        // once.
        faded = faded || fade->state() == QAbstractAnimation::Running;
        for (int frame = 0; frame < 10 && !faded; ++frame) {
            QTest::qWait(30);
            faded = fade->state() == QAbstractAnimation::Running;
        }
    }
    EXPECT_EQ(tab->screen()->title()->text(), totalText);
    EXPECT_TRUE(faded) << "the title turned without its fade";
    m_app->resize(540, 1080);
    drainEvents(10);
    // The scrolling above moved the page, and clickOnWindow() needs the control drawn inside the
    // window.
    ASSERT_TRUE(wheelUntilShown(card->findChild<QWidget *>(QStringLiteral("distributionKind"))));

    // Another kind counts down from the total shown to its own.
    const auto pickKind = [&](const QString &kind) {
        clickOnWindow(card->findChild<QWidget *>(QStringLiteral("distributionKind")));
        QAbstractButton *item = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            // The whole application is searched, because a menu can be a window of its own outside
            // the card's widget tree. Name, visibility and text together single out the entry.
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *button = qobject_cast<QAbstractButton *>(widget);
                if (button && button->objectName() == QStringLiteral("distributionKindItem") &&
                    button->isVisible() && button->text() == kind)
                    item = button;
            }
            return item != nullptr;
        })) << "no "
            << kind.toStdString() << " in the menu";
        clickOnWindow(item);
    };
    QTest::qWait(400);
    pickKind(i18n(QStringLiteral("covered_warrant")));
    // The running count has to be caught before the end value is awaited; otherwise a total that
    // jumped straight to "0đ" would pass too.
    ASSERT_TRUE(pagesWaitFor([&] { return chart->centerCountUp()->isRunning(); }, 2000))
        << "the total stood at once: " << chart->centerValue().toStdString();
    EXPECT_TRUE(pagesWaitFor([&] { return chart->centerValue() == QStringLiteral("0đ"); }));
    pickKind(i18n(QStringLiteral("Shares")));
    // Going back to the shares restores the first figure, which the check of the drawn width below
    // relies on.
    ASSERT_TRUE(pagesWaitFor([&] { return chart->centerValue() == shares; }));
    if (!screenshotFolder().isEmpty())
        m_app->grab().save(screenshotFolder() + QStringLiteral("/portfolio_distribution_540.png"));
    // The total is drawn whole in the hole, with room for its swell.
    const AnimatedText *total = chart->centerCountUp();
    // A width below the size hint would cut the figure, and a geometry reaching past the parent
    // would be clipped there.
    EXPECT_GE(total->width(), total->sizeHint().width()) << shares.toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), total->parentWidget()->size()).contains(total->geometry()));

    // One thin line between each two groups, and none after the last.
    const auto &sectors = tab->notifier().sectors();
    // With a single group there would be no line to check and the rest would prove nothing.
    ASSERT_GE(sectors.size(), 2) << "the seeded holdings fall in one group";
    QList<QWidget *> values;
    // The rows are reached through the figure each one holds: the parent of a value is its row.
    for (auto *value : card->findChildren<FigureLabel *>(QStringLiteral("distributionValue")))
        values.append(value->parentWidget());
    const auto dividers = card->findChildren<QWidget *>(QStringLiteral("distributionDivider"));
    ASSERT_EQ(dividers.size(), sectors.size() - 1);
    for (const QWidget *divider : dividers) {
        const int y = divider->mapTo(card, QPoint(0, 0)).y();
        // Counts the rows that end at or above the line. With three rows the result must be 1 or
        // 2: 0 would put the line above the first row, 3 below the last.
        const auto above = std::count_if(values.begin(), values.end(), [&](QWidget *row) {
            return row->mapTo(card, QPoint(0, row->height())).y() <= y;
        });
        EXPECT_GT(above, 0);
        EXPECT_LT(above, values.size());
    }

    // A group's page: its name, and an eye in the bar that changes nothing.
    ASSERT_TRUE(wheelUntilShown(values.front()));
    clickOnWindow(values.front());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageIs("tovra::portfolio::PortfolioSectorDetailScreen");
    })) << "on top: "
        << topPageName().toStdString();
    QWidget *detail = topPage();
    auto *eye = detail->findChild<QAbstractButton *>(QStringLiteral("sectorDetailEye"));
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return eye->isVisible(); }));
    EXPECT_TRUE(QRect(QPoint(0, 0), detail->size())
                    .contains(QRect(eye->mapTo(detail, QPoint(0, 0)), eye->size())));
    if (!screenshotFolder().isEmpty())
        m_app->grab().save(screenshotFolder() + QStringLiteral("/portfolio_sector_540.png"));
    clickOnWindow(eye);
    drainEvents(5);
    EXPECT_TRUE(topPageIs("tovra::portfolio::PortfolioSectorDetailScreen"));
    // The eye must leave the tab's own hiding of amounts untouched.
    EXPECT_FALSE(tab->notifier().isHidden());
    const auto &groups = tab->notifier().sectorHoldings();
    // The row clicked was the first one, so its group is looked up as the first sector. This
    // relies on the rows and `sectors` sharing one order.
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &entry) {
        return entry.first == sectors.front().sector;
    });
    ASSERT_NE(group, groups.end());
    // n holdings are parted by n - 1 lines, so a group of one has none.
    EXPECT_EQ(detail->findChildren<QWidget *>(QStringLiteral("sectorDetailDivider")).size(),
              group->second.size() - 1);
}

// The explanations' chips at the desktop's width: the last one, cut at the strip's edge, slides
// whole into view with its margin once tapped.
TEST_F(PortfolioE2E, TheLastExplanationChipSlidesWholeIntoViewWhenTapped)
{
    launch(kFlowTrader);
    m_app->resize(540, 1080);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    closeWhatStandsOverTheTab();
    tab->screen()->setCurrentTab(1);
    portfolio::PortfolioStockItem *item = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        item = tab->findChild<portfolio::PortfolioStockItem *>();
        return item && item->isVisible();
    }));
    // The row opens where its average cost is drawn.
    clickOnWindow(item->findChild<QWidget *>(QStringLiteral("holdingAvgCost")));
    InfoButton *info = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        info = item->findChild<InfoButton *>();
        return info && info->isVisible();
    })) << "the row did not open";
    clickOnWindow(info);
    portfolio::PortfolioIndicator *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        sheet = m_app->findChild<portfolio::PortfolioIndicator *>();
        return sheet && sheet->isVisible();
    }));
    // The sheet opens on the fourth explanation, index 3, so the last chip is not yet chosen and
    // tapping it has something to change.
    EXPECT_EQ(sheet->selected(), 3);
    QTest::qWait(400);
    const auto chips = sheet->findChildren<QPushButton *>();
    ASSERT_EQ(chips.size(), 5);
    QPushButton *last = chips.back();
    // The chip's parent is the strip's content, which moves as it scrolls; the parent of that is
    // the viewport, which stands still and is the frame to measure against.
    QWidget *viewport = last->parentWidget()->parentWidget();
    // Computed at each call, so the same expression gives the place before and after the slide.
    const auto drawn = [&] { return QRect(last->mapTo(viewport, QPoint(0, 0)), last->size()); };
    ASSERT_TRUE(drawn().intersects(viewport->rect())) << "the last chip is out of sight";
    if (!screenshotFolder().isEmpty())
        m_app->grab().save(screenshotFolder() + QStringLiteral("/portfolio_indicator_540.png"));

    // Where it shows: a person taps the part they see.
    const QRect seen = drawn().intersected(viewport->rect());
    QTest::mouseClick(m_app->windowHandle(), Qt::LeftButton, {},
                      viewport->mapTo(m_app.get(), seen.center()));
    EXPECT_TRUE(pagesWaitFor([&] { return sheet->selected() == 4; }));
    // The selection changes before the slide is over, so the strip gets time to come to rest
    // before it is measured.
    QTest::qWait(700);
    EXPECT_GE(drawn().left(), 0);
    // QRect::right() is the last pixel inside, so in a viewport 476 wide the chip may end at 460
    // at most, which leaves 15 free pixels after it.
    EXPECT_LE(drawn().right() + 16, viewport->width()) << "no margin after the last chip";
    if (!screenshotFolder().isEmpty())
        m_app->grab().save(screenshotFolder() + QStringLiteral("/portfolio_indicator_last.png"));
}

TEST_F(PortfolioE2E, ACutHoldingsAnswerShowsTheErrorAndTryAgainLoads)
{
    // Only the holdings' route is broken. The tab must show the error even so, and not a wallet
    // made of the cash alone.
    expectTheErrorThenTheFigures(QStringLiteral("portfolios"), FaultProxy::Fault::cutAnswer());
}

TEST_F(PortfolioE2E, ABalanceWithAWrongEnvelopeShowsTheErrorAndTryAgainLoads)
{
    // The counterpart of the test above: here the balance is broken, and holdings without their
    // cash must not pass for a wallet either.
    expectTheErrorThenTheFigures(QStringLiteral("balances"), FaultProxy::Fault::wrongEnvelope());
}

TEST_F(PortfolioE2E, CommunityViewOfAPortfolioReadsTheUsersHistoryHoldingsAndStatistics)
{
    launch(kFlowTrader);
    const auto service = community_portfolio::cmPortfolioInjector()
                             .create<community_portfolio::CmPortfolioService>();

    const auto week = runTask(service->getBalancePeriod(
        kFlowTraderUid, community_portfolio::CmBalancePeriodType::oneWeek));
    ASSERT_GT(week.points.size(), 2);
    EXPECT_TRUE(week.lowest && week.highest);
    // Compares the two extremes with each other, so it holds whatever course the seeded balance
    // took.
    EXPECT_LE(week.lowest->value, week.highest->value);

    const auto holdings = runTask(service->getHoldingStocks(kFlowTraderUid));
    ASSERT_FALSE(holdings.isEmpty());
    double shares = 0;
    for (const auto &holding : holdings) {
        EXPECT_FALSE(holding.companyName.isEmpty()) << holding.stockSymbol.toStdString();
        shares += holding.percentage;
    }
    // The shares are fractions of one, not percent: 0.4 and 0.6 make a whole. The tolerance
    // absorbs the rounding of adding doubles.
    EXPECT_NEAR(shares, 1.0, 1e-9);

    const auto statistics = runTask(service->getStatisticsData(kFlowTraderUid));
    EXPECT_FALSE(statistics.gainLossTransactionRatioStr().isEmpty());
    // An unknown user has to surface as an exception from runTask(), not as statistics that merely
    // look empty.
    EXPECT_THROW((void)runTask(service->getStatisticsData(QStringLiteral("nobody"))),
                 std::exception);
}

} // namespace
} // namespace tovra::test
