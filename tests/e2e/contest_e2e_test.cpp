// The trading contest through its pages against the sandbox: the user joins with a first
// transfer, buys with the contest wallet, sees the board follow the prices, moves more money in
// and stops.

#include "app/wiring/feature_wirings.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/contestant/mox_contestant_asset_view.h"
#include "features/mox/ui/contestant/mox_contestant_screen.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_community.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/overview/mox_overview_screen.h"
#include "features/mox/ui/profile/mox_cm_profile_bloc.h"
#include "features/mox/ui/profile/mox_cm_profile_tab.h"
#include "features/mox/ui/register/mox_register_parts.h"
#include "features/mox/ui/register/mox_register_screen.h"
#include "features/mox/ui/state/mox_deposit_notifier.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_providers.h"
#include "features/mox/ui/state/mox_transfer_balance_notifier.h"
#include "features/mox/ui/transfer/mox_cancel_dialog.h"
#include "features/mox/ui/transfer/mox_transfer_balance.h"
#include "features/mox/ui/transfer/mox_transfer_confirm_dialog.h"
#include "features/trading/ui/components/trading_wallet_switch.h"
#include "features/trading/ui/trading_screen.h"
#include "order_flow_steps.h"
#include "support/screenshot_folder.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tovra::test {
namespace {

// Walks one user through the whole contest in a single scenario, where each stage needs what the
// one before it left: the registration transfer pays for the buy, the bought shares tie the user's
// profit to the market, and stopping has both cash and shares to return. Pages are reached through
// the navigation stack and driven by taps, typed keys or direct calls on their widgets. Results
// are then checked from two sides: the application's own state (the shared leaderboard bloc, the
// user's registered flag) and the sandbox's ledger, read over HTTP. Waits keep the event loop
// running, so the application's requests can finish meanwhile.
class ContestE2E : public OrderFlowPages
{
protected:
    // Makes a fresh request on each call, so it can be polled inside a wait. The "mx:" prefix
    // before the trader's uid selects the contest account, while ledger() is used for the own one.
    // A body that is not JSON makes the parse throw.
    [[nodiscard]] nlohmann::ordered_json contestLedger() const
    {
        net::HttpRequest request;
        request.url =
            QUrl(m_server.baseUrl() + QStringLiteral("/__sandbox/ledger?uid=mx:") + kFlowTraderUid);
        return nlohmann::ordered_json::parse(
            runTask(net::send(std::move(request))).body.toStdString());
    }

    void snap(const char *name) const
    {
        // Pending layout and paint events run first, so that the picture shows the state just
        // reached. The name becomes the file name, so each call needs its own or it replaces an
        // earlier picture.
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    mox::MoxContestantScreen *contestant()
    {
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // timeout the cast gives nullptr for a page of another class, so callers check the pointer
        // before using it.
        EXPECT_TRUE(pagesWaitFor([&] {
            return topPageName() == QStringLiteral("/mox_contestant");
        })) << "on top: "
            << topPageName().toStdString();
        return qobject_cast<mox::MoxContestantScreen *>(topPage());
    }

    /// The menu's "Dừng thi đấu", the sheet's button and the final confirmation.
    void stopPlaying(mox::MoxContestantScreen *screen)
    {
        pagesTap(screen->findChild<QWidget *>(QStringLiteral("moxContestantMenu")));
        QWidget *option = nullptr;
        // The option is looked up again on each poll because it may not exist until the menu has
        // opened. A failed ASSERT leaves only this helper; the caller's next checks still run.
        ASSERT_TRUE(pagesWaitFor([&] {
            option = m_app->findChild<QWidget *>(QStringLiteral("mox_menu_stop"));
            return option && option->isVisible();
        }));
        pagesTap(option);
        mox::MoxCancelDialog *sheet = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            sheet = m_app->findChild<mox::MoxCancelDialog *>();
            return sheet && sheet->isVisible();
        }));
        // The sheet's button has the same object name as the menu's option, so the search starts
        // at the sheet. From m_app it could find the option again.
        pagesTap(sheet->findChild<QPushButton *>(QStringLiteral("mox_menu_stop")));
        ConfirmDialog *confirm = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            confirm = m_app->findChild<ConfirmDialog *>();
            return confirm && confirm->isVisible();
        }));
        pagesTap(confirm->confirmButton());
        // The application's flag and the sandbox's cash are waited for separately, since one can
        // change before the other.
        ASSERT_TRUE(pagesWaitFor([] { return !mox::moxUser().hasRegistered(); }));
        ASSERT_TRUE(pagesWaitFor([&] { return contestLedger()["cash"].get<qint64>() == 0; }));
    }

    // Returns a copy, so values taken from it stay as they were after a later refetch. It is empty
    // while the board's state has no row for the user.
    [[nodiscard]] static std::optional<mox::MoxContestant> ownRow()
    {
        return mox::MoxProviders::moxLeaderboardBloc().state().me;
    }

    /// Fetches the board again, as the tab's pull-to-refresh does, and waits for its answer.
    static void refetchBoard()
    {
        auto &bloc = mox::MoxProviders::moxLeaderboardBloc();
        bool answered = false;
        // Connected before the event is added, so that even an immediate answer is seen. The
        // lambda refers to a local variable, so the connection must be cut before returning; the
        // EXPECT below lets that happen after a timeout too.
        const QMetaObject::Connection once =
            QObject::connect(&bloc, &CoreBlocBase::stateChanged, [&] { answered = true; });
        // The first stateChanged ends the wait, whatever it announces. A loading state sent ahead
        // of the answer would end it too early, hence showLoading is off.
        bloc.add(mox::MoxGetLeaderboardEvent{.showLoading = false});
        EXPECT_TRUE(pagesWaitFor([&] { return answered; }));
        QObject::disconnect(once);
    }
};

TEST_F(ContestE2E, JoinsWithAFirstTransferTradesClimbsTheBoardMovesMoreMoneyInAndStops)
{
    // Comes before the launch, so the application starts with the sandbox already in its trading
    // session. Prices then stand still until the market steps posted further down.
    openTheTradingSession(11);
    launch(kFlowTrader);
    ASSERT_FALSE(mox::moxUser().hasRegistered());
    // The home's grid ends with the contest's button, over the stadium band.
    open(QStringLiteral("main_tab_bar"));
    ASSERT_TRUE(pagesWaitFor([&] {
        const QWidget *button = m_app->findChild<QWidget *>(QStringLiteral("MoxHomeButton"));
        return button && button->isVisible();
    }));
    EXPECT_NE(m_app->findChild<QWidget *>(QStringLiteral("MoxHomeBackground")), nullptr);
    // The terms update and the tours wait over the home; the picture is of the home itself.
    drainEvents(50);
    // Closing one overlay can let the next appear, so events run after each pop. The limit of five
    // keeps the loop finite.
    for (int i = 0; i < 5 && topOverlay(); ++i) {
        navigation().pop();
        drainEvents(20);
    }
    snap("contest_home");

    // The overview invites to register; the register page moves the first amount in.
    mox::moxInjector().create<mox::MoxNavigator>()->start();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/mox_overview"); }))
        << "on top: " << topPageName().toStdString();
    auto *overview = qobject_cast<mox::MoxOverviewScreen *>(topPage());
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->bottomAction(), mox::MoxOverviewScreen::BottomAction::register_);
    snap("contest_overview");
    overview->onBottomAction();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/mox_register"); }));
    auto *registration = qobject_cast<mox::MoxRegisterScreen *>(topPage());
    ASSERT_NE(registration, nullptr);
    mox::MoxDepositNotifier &deposit = registration->card()->notifier();
    ASSERT_TRUE(pagesWaitFor([&] { return deposit.balanceLoaded(); }));
    EXPECT_EQ(deposit.inputPrice(), 5'000'000);
    // One tap adds 500'000 to the preset 5'000'000. The resulting 5'500'000 is the amount expected
    // later in the ledger and, as "5.500.000đ", on the contestant page.
    pagesTap(registration->findChild<QWidget *>(QStringLiteral("moxPlus")));
    ASSERT_TRUE(pagesWaitFor([&] { return deposit.inputPrice() == 5'500'000; }));
    EXPECT_FALSE(registration->card()->button()->isActive()) << "the terms are not accepted yet";
    pagesTap(registration->findChild<QWidget *>(QStringLiteral("moxTermsBox")));
    ASSERT_TRUE(pagesWaitFor([&] { return registration->card()->button()->isActive(); }));
    snap("contest_register");
    registration->card()->button()->tap();
    mox::MoxContestantScreen *screen = contestant();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(mox::moxUser().hasRegistered());
    // Read once without waiting: the transfer must already be booked when the contestant page is
    // on top.
    EXPECT_EQ(contestLedger()["cash"].get<qint64>(), 5'500'000);
    ASSERT_TRUE(pagesWaitFor([&] {
        return screen->assetView()->totalText() == QStringLiteral("5.500.000đ");
    })) << screen->assetView()->totalText().toStdString();

    // "Giao dịch" opens order entry on the contest wallet.
    pagesTap(screen->tradeButton());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::trading::TradingScreen"); }));
    ASSERT_TRUE(qobject_cast<trading::TradingScreen *>(topPage())->notifier().isWalletMox());
    navigation().pop();
    // Opened on the own account, the entrant switches to the contest one; the buy fills there.
    trading::TradingScreenParams params;
    params.quote = liveQuote(QStringLiteral("FPT"));
    open(QStringLiteral("/trading_detail"), params, "tovra::trading::TradingScreen");
    auto *trading = qobject_cast<trading::TradingScreen *>(topPage());
    ASSERT_FALSE(trading->notifier().isWalletMox());
    trading::TradingWalletSwitch *wallet = trading->walletSwitch();
    ASSERT_TRUE(pagesWaitFor([&] { return wallet->isVisible(); }));
    snap("trading_wallet_switch");
    wallet->open();
    ASSERT_TRUE(pagesWaitFor([&] { return wallet->isMenuShown(); }));
    // The menu lies over the whole window and fades in.
    settleForPicture(300);
    m_app->window()->grab().save(screenshotFolder() + QStringLiteral("/trading_wallet_menu.png"));
    ASSERT_TRUE(wallet->choose(true));
    ASSERT_TRUE(pagesWaitFor([&] { return trading->notifier().isWalletMox(); }));
    snap("trading_wallet_contest");
    // Noted before the order, so that the check after the fill holds whatever number of FPT shares
    // the account started with.
    const double ownFpt = heldQuantity(ledger(), "FPT");
    chooseOrderType(trading, 1);
    typeInto(trading, "amountField", QStringLiteral("40"));
    buysell::BuySellProcess *process = confirmByMail(trading);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return process->showsResult(); }));
    // The result page may show before the order is filled, so the fill is awaited in the ledger
    // itself.
    ASSERT_TRUE(pagesWaitFor([&] { return heldQuantity(contestLedger(), "FPT") == 40; }));
    EXPECT_EQ(heldQuantity(ledger(), "FPT"), ownFpt) << "the own account is untouched";

    // The board follows the prices: the own row's profit and then its rank move.
    refetchBoard();
    ASSERT_TRUE(ownRow().has_value());
    const std::optional<qint64> rankBefore = ownRow()->rank;
    const std::optional<double> pnlBefore = ownRow()->pnl;
    bool moved = false;
    // Each round advances the market by 40 steps and asks for the board again, up to 30 rounds or
    // 1'200 steps. It stops at the first different rank, higher or lower; a board without the own
    // row does not count as a move.
    for (int round = 0; round < 30 && !moved; ++round) {
        postSandboxControl(m_server, QStringLiteral("/__sandbox/market"),
                           nlohmann::ordered_json{{"steps", 40}});
        refetchBoard();
        moved = ownRow() && ownRow()->rank != rankBefore;
    }
    EXPECT_TRUE(moved) << "rank stayed " << rankBefore.value_or(-1);
    EXPECT_NE(ownRow()->pnl, pnlBefore);
    // The board as the feed's tab shows it: the podium, then the own row over the rows.
    auto *board = new mox::MoxLeaderboardCommunity(mox::MoxProviders::moxLeaderboardBloc(),
                                                   mox::moxInjector().create<mox::MoxNavigator>(),
                                                   rx::Stream<bool>());
    launchRoute(m_app.get(), navigation().pushPage(board));
    ASSERT_TRUE(
        pagesWaitFor([&] { return board->view() == mox::MoxLeaderboardCommunity::View::board; }));
    ASSERT_NE(board->ownRow(), nullptr);
    // The page shares the bloc that refetchBoard() filled, so its rank text can be compared with
    // ownRow().
    EXPECT_EQ(board->ownRow()->rankText(), QString::number(*ownRow()->rank));
    snap("contest_leaderboard");
    // The scroll bar limits the value to its range, so a shorter page simply stops at its end.
    board->scrollPage()->verticalScrollBar()->setValue(330);
    snap("contest_leaderboard_rows");
    navigation().pop();

    // A seeded contestant's profile tab: the holdings, then the contest orders page by page.
    community::CmProfile rival;
    rival.id = QStringLiteral("cm-user-anh");
    rival.contestStatus.isPlaying = true;
    auto *profilePage = new QScrollArea();
    profilePage->setWidgetResizable(true);
    auto *profileTab =
        static_cast<mox::MoxCmProfileTab *>(wiring::contestProfileTab(rival, nullptr));
    ASSERT_NE(profileTab, nullptr);
    // The scroll area takes ownership of the tab, so the two are deleted together.
    profilePage->setWidget(profileTab);
    launchRoute(m_app.get(), navigation().pushPage(profilePage));
    ASSERT_TRUE(pagesWaitFor([&] {
        return profileTab->bloc().state().contestantState == mox::MoxContestantState::success &&
               !profileTab->bloc().state().portfolio.isEmpty();
    }));
    snap("contest_profile_tab");
    static_cast<TovraTabBar *>(profileTab->tabBar())->setCurrentIndex(1);
    // Exactly 10 orders with historyHasMore set means that the first page has loaded and another
    // remains.
    ASSERT_TRUE(pagesWaitFor([&] { return profileTab->bloc().state().history.size() == 10; }));
    EXPECT_TRUE(profileTab->bloc().state().historyHasMore);
    snap("contest_profile_history");
    navigation().pop();

    // More money moves in from the transfer sheet, after its confirmation.
    mox::moxInjector().create<mox::MoxNavigator>()->toContestant();
    screen = contestant();
    ASSERT_NE(screen, nullptr);
    snap("contest_contestant");
    // The buy has already spent part of the first transfer, so the deposit is checked as a
    // difference from this balance: 1'000'000 more than now.
    const qint64 contestCash = contestLedger()["cash"].get<qint64>();
    pagesTap(screen->transferButton());
    mox::MoxTransferBalance *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        sheet = m_app->findChild<mox::MoxTransferBalance *>();
        return sheet && sheet->isVisible() && sheet->notifier().balanceLoaded();
    }));
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("10.000đ"));
    // pagesType() adds to what the field holds. With the preset selected, the first key replaces
    // "10.000đ" and the digits read as 1'000'000.
    sheet->field()->selectAll();
    pagesType(sheet->field(), QStringLiteral("1000000"));
    ASSERT_TRUE(pagesWaitFor([&] { return sheet->notifier().inputPrice() == 1'000'000; }));
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("1.000.000đ"));
    ASSERT_TRUE(sheet->button()->isActive());
    sheet->button()->tap();
    QPushButton *agree = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        agree = m_app->findChild<QPushButton *>(QStringLiteral("moxConfirmYes"));
        return agree && agree->isVisible();
    }));
    pagesTap(agree);
    ASSERT_TRUE(pagesWaitFor(
        [&] { return contestLedger()["cash"].get<qint64>() == contestCash + 1'000'000; }));

    // Stopping hands cash and shares back to the own account.
    screen = contestant();
    ASSERT_NE(screen, nullptr);
    stopPlaying(screen);
    EXPECT_TRUE(contestLedger()["holdings"].empty());
    // Shares the own account held before come on top of the 40 returned, so the check is for at
    // least 40.
    EXPECT_GE(heldQuantity(ledger(), "FPT"), 40);
}

} // namespace
} // namespace tovra::test
