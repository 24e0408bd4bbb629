// The home as a new user comes back to it after each first step, against the sandbox.

#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "market_buy_steps.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/firestore/document_client.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_first_time_user.h"
#include "screens/home/home_screen.h"
#include "shared/config/config.h"
#include "widgets/lists/refresh_controller.h"

#include <QLabel>
#include <QPushButton>

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

// The account whose card must still read 1/4 when the first test launches.
const QString kHomeNewUser = QStringLiteral("new@tovra.vn");

class HomeStepsE2E : public MarketBuyPages
{
protected:
    /// The application started again over the same data: the user is still signed in and the
    /// start-up opens the tab bar with a new home.
    void comeBack()
    {
        // The order matters: running requests end before the window they may resume into is
        // destroyed, the window goes before the shutdown, and the app is pointed at the sandbox
        // again before the new start.
        finishRequestsInFlight();
        m_app.reset();
        shutDownApp();
        pointAppAtSandbox(m_server);
        m_app = startApp();
        ASSERT_NE(m_app, nullptr);
        navigation().setAnimationsEnabled(false);
        m_app->resize(390, 844);
        m_app->show();
        ASSERT_TRUE(pagesWaitFor([&] { return m_app->isStarted() && home(); }))
            << "no home after the restart; on top: " << topPageName().toStdString();
    }

    // Looked up anew on each call, so no pointer outlives a restart; null while there is no app or
    // no home in it.
    [[nodiscard]] screens::HomeScreen *home() const
    {
        return m_app ? m_app->findChild<screens::HomeScreen *>() : nullptr;
    }

    // Empty when the home, its card or the label is missing, so a missing card never equals a
    // count such as "2/4".
    [[nodiscard]] QString cardCount() const
    {
        screens::HomeScreen *page = home();
        screens::HomeFirstTimeUser *card = page ? page->firstTimeUser() : nullptr;
        auto *count =
            card ? card->findChild<QLabel *>(QStringLiteral("HomeFirstTimeCount")) : nullptr;
        return count ? count->text() : QString();
    }

    /// Pulls to refresh until the card shows `count` (the step write of the load may still be
    /// on its way when the first pull starts).
    [[nodiscard]] bool refreshUntilCard(const QString &count)
    {
        // The condition also acts: each poll compares the card first, then starts a pull unless
        // one is still running, so pulls follow one another until the count matches or 15 seconds
        // pass. It needs a home to be there already, which `comeBack` waits for.
        return pagesWaitFor(
            [&] {
                if (cardCount() == count)
                    return true;
                RefreshController &refresh = home()->bloc().refreshController();
                if (!refresh.isRefresh())
                    refresh.requestRefresh();
                return false;
            },
            15000);
    }

    // Sends one request through the app's own client and blocks until the answer is in. `path` is
    // appended to the base address as it stands, so callers pass it without a leading slash.
    static Json backend(const char *path, HTTPMethodAPI method, Json body = Json::object())
    {
        APIInput input(Config::baseUrl() + QLatin1String(path), method, {.body = std::move(body)});
        return runTask(ApiManagerV2::shared().request(std::move(input)));
    }

    /// A market buy confirmed with a mailed code, as the confirmation screen sends it.
    void buy(const QString &email, const QString &symbol, double quantity) const
    {
        ASSERT_EQ(submitMarketBuy(email, symbol, quantity).statusCode(), 200);
    }
};

TEST_F(HomeStepsE2E, ANewUsersCardAdvancesAsTheUserVerifiesDepositsAndTrades)
{
    // Opened before the launch, so that the market buy further down finds a session under way.
    openTheTradingSession(20261217);
    launch(kHomeNewUser);
    open(QStringLiteral("main_tab_bar"));
    ASSERT_TRUE(pagesWaitFor([&] { return cardCount() == QStringLiteral("1/4"); }))
        << "card: " << cardCount().toStdString();
    EXPECT_TRUE(home()->isContentShown());

    // The user confirms the verification; the review ends a few seconds later.
    (void)backend("ekyc/v1/user/confirm/ekyc", HTTPMethodAPI::post);
    // Moves the sandbox's clock on by 5000 ms instead of sleeping through the review, so it is
    // over before the app starts again.
    shiftSandboxClock(m_server, 5000);
    comeBack();
    ASSERT_TRUE(refreshUntilCard(QStringLiteral("2/4"))) << "card: " << cardCount().toStdString();

    // The deposit is booked straight in the sandbox's ledger, past the app, so the running home
    // has no part in it; the restart and the pulls must bring the new count.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/ledger"),
                       Json{{"email", kHomeNewUser.toStdString()}, {"amount", 20000000}});
    comeBack();
    ASSERT_TRUE(refreshUntilCard(QStringLiteral("3/4"))) << "card: " << cardCount().toStdString();

    // The first order fills; a pull tells the backend, and the next one brings the last step.
    buy(kHomeNewUser, QStringLiteral("FPT"), 10);
    // The end is the card's absence, not a count of "4/4": `firstTimeUser()` turns null once the
    // last step is in. Until then each poll starts another pull when none is running.
    ASSERT_TRUE(pagesWaitFor(
        [&] {
            if (home()->firstTimeUser() == nullptr)
                return true;
            RefreshController &refresh = home()->bloc().refreshController();
            if (!refresh.isRefresh())
                refresh.requestRefresh();
            return false;
        },
        20000))
        << "card: " << cardCount().toStdString();
    // A vanished card shows only the app's side, so the backend's own record of the step is read
    // as well.
    const Json info = backend("ekyc/v2/user/info", HTTPMethodAPI::get);
    EXPECT_EQ(info.at("first_time_step"), "done");
    EXPECT_TRUE(screens::HomeBloc::didTrade(info.at("user_step").get<qint64>()));
}

TEST_F(HomeStepsE2E, TheHomeLoadsTheSmartOtpSecretsOfAUserWhoComesBack)
{
    const QString email = QStringLiteral("demo@tovra.vn");
    launch(email);
    // This reference belongs to the first run of the app and must not be used after `comeBack`,
    // which is why the service is fetched again there.
    totp::TotpService &enrolling = totp::totpInjector().get<totp::TotpService>();
    runTask(enrolling.init());
    const QString pinHash = runTask(enrolling.hashPinCode(QStringLiteral("123456")));
    enrolling.saveHashPin(pinHash);
    // Counted before the page opens, so that `mailedCode` can tell the code mailed for this
    // enrolment from earlier mails.
    const int mailsBefore = mailCount(email);
    open(QStringLiteral("/totp/verify"),
         totp::EmailConfirmTotpArguments{.pinHash = pinHash, .email = email});
    const QString code = mailedCode(email, mailsBefore);
    QWidget *cells = topPage()->findChild<QWidget *>(QStringLiteral("code"));
    ASSERT_NE(cells, nullptr);
    // The cells can exist before they are shown, and typing goes to whatever has the focus, so
    // they must be visible and tapped first.
    ASSERT_TRUE(pagesWaitFor([&] { return cells->isVisible(); }));
    pagesTap(cells);
    pagesTypeIntoFocus(topPage(), code);
    pagesTap(topPage()->findChild<QPushButton *>(QStringLiteral("confirm")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("totp_success"); }));
    // Held in a local, so the value from before the restart is still there to compare with.
    const std::optional<QString> secret = enrolling.secretKey();
    ASSERT_TRUE(secret.has_value());

    comeBack();
    totp::TotpService &service = totp::totpInjector().get<totp::TotpService>();
    // The test never calls `init()` on this service, so a secret appearing here must come from the
    // restarted app itself.
    ASSERT_TRUE(pagesWaitFor([&] { return service.secretKey().has_value(); }))
        << "nothing but the home starts the service";
    EXPECT_EQ(service.secretKey(), secret);
    EXPECT_EQ(service.pinHash(), pinHash);
    // Equal hashes alone would not show that the PIN still works, so the plain digits are checked
    // against the stored one too.
    EXPECT_TRUE(runTask(service.matchesStoredPin(QStringLiteral("123456"))));
}

} // namespace
} // namespace tovra::test
