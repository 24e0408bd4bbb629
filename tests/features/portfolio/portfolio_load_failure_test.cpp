// The assets tab over the real repository and client against a scripted server: an answer that
// did not arrive whole shows the error state, never the figures of an empty wallet.

#include "features/portfolio/data/portfolio_api_service.h"
#include "features/portfolio/data/portfolio_repository_impl.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/layout/size_config.h"
#include "support/http_capture_server.h"
#include "support/screenshot_folder.h"
#include "widgets/animation/animated_text.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/states/error_retry_normal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tovra::portfolio {
namespace {

// Fills the navigator slot of the dependencies with empty overrides, so a tap on the screen leads
// nowhere and the tests need no other screens.
class QuietNavigator final : public PortfolioNavigator
{
public:
    void start() override {}
    void toIndicator(int) override {}
    void toStockDetail(QString, std::optional<market::CWDetail>) override {}
    void toGroupDetail(QString) override {}
    void toTrading(std::optional<market::HoldingStock>, std::optional<market::Stock>) override {}
    void toSaving() override {}
    void toDeposit() override {}
    void goSectorDetail(AssetsChartSector, QList<market::HoldingStock>, market::Wallet) override {}
    void goSharing(bool, bool, bool, std::function<void(PortfolioSharingData)>,
                   std::function<void(PortfolioSharingData)>) override
    {}
    void toMarketTab() override {}
    void toOrderDetail(QString) override {}
};

// Has nothing to wait for, so a request is never held up by the token.
QCoro::Task<QString> someToken()
{
    co_return QStringLiteral("token");
}

// 3.25 M of cash and 107 M of shares.
const QByteArray kRichBalance =
    R"({"status":200,"data":{"account_no":"068C000777","amount":3250000,"pending_amount":0,"block_amount":0}})";
const QByteArray kRichHoldings = R"({"status":200,"data":[
    {"stock_symbol":"VCB","avg_cost":88000,"total_cost":88000000,"quantity":1000,"av_qty":1000,
     "created_at":1,"settled_at":1,"market_price":92500,
     "stock_info":{"company_name":"Vietcombank","super_sector":"Ngân hàng","color":"2F8BCB","type":"stock"}},
    {"stock_symbol":"FPT","avg_cost":130000,"total_cost":13000000,"quantity":100,"av_qty":100,
     "created_at":1,"settled_at":1,"market_price":145000,
     "stock_info":{"company_name":"FPT","super_sector":"Công nghệ","color":"F26F21","type":"stock"}}]})";

/// What one route answers: an HTTP status (0 drops the connection) and a body.
struct Scripted
{
    // Read again for each request, so a test can change the script between two loads.
    int status = 200;
    QByteArray body;
};

// Wires the real chain from server to notifier and scripts only the HTTP answers. The members are
// declared in dependency order: the client needs the server's address, the service the client, the
// repository the service. They are destroyed in reverse, so nothing outlives what it refers to.
// Keep that order when adding a member.
class PortfolioLoadFailure : public ::testing::Test
{
protected:
    test::HttpCaptureServer server;
    // Both routes start out good, so a test overwrites only the answer it wants to break.
    Scripted balances{200, kRichBalance};
    Scripted holdings{200, kRichHoldings};
    LegacyHttpClient client{server.baseUrl(), &someToken,
                            HeaderInterceptor([] { return QStringLiteral("device"); },
                                              [] { return QStringLiteral("1.0"); })};
    PortfolioApiService api{client};
    PortfolioRepositoryImpl repository{api};
    // The use cases get the repository through a function that returns a reference, so both work
    // on the same repository and the wallet can be joined from the two answers.
    GetBalanceOverviewUseCase balanceUseCase{
        [this]() -> PortfolioRepository & { return repository; }};
    GetPortfoliosUseCase holdingsUseCase{[this]() -> PortfolioRepository & { return repository; }};
    QuietNavigator navigator;
    rx::BehaviorSubject<bool> hidden{false};
    rx::Subject<market::LivePrices> prices;

    void SetUp() override
    {
        SizeConfig::init(QSizeF(540, 1080));
        // Status and body are asked for in two separate callbacks. Both go through routeOf, which
        // keeps the two halves of an answer from the same script.
        server.statusOf = [this](const test::HttpCaptureServer::Request &request) {
            return routeOf(request).status;
        };
        server.respond = [this](const test::HttpCaptureServer::Request &request) {
            return routeOf(request).body;
        };
    }

    // Builds a new notifier on the fixture's shared repository. The saving profile is answered at
    // once with an empty value and never reaches the server, so only the balance and holdings
    // routes decide whether a load succeeds.
    std::unique_ptr<PortfolioChangeNotifier> makeNotifier()
    {
        return std::make_unique<PortfolioChangeNotifier>(PortfolioTabDependencies{
            .balance = balanceUseCase,
            .holdings = holdingsUseCase,
            .navigator = navigator,
            .savingProfile = []() -> QCoro::Task<saving_product::SavingProfileV2> {
                co_return saving_product::SavingProfileV2{};
            },
            .livePrices = [this] { return prices.stream(); },
            .hiddenBalance = hidden,
        });
    }

    /// Every text the person can see on either tab of the screen.
    static QStringList shownTexts(PortfolioScreenV2 &screen)
    {
        QStringList texts;
        // Both tabs are visited because isVisibleTo leaves out the widgets of a tab that is not
        // the current one. Events are processed after each switch so that the texts are read once
        // the tab has settled.
        for (const int tab : {0, 1}) {
            screen.setCurrentTab(tab);
            QCoreApplication::processEvents();
            for (const QLabel *label : screen.findChildren<QLabel *>())
                if (label->isVisibleTo(&screen))
                    texts.append(label->text());
            for (const FigureLabel *figure : screen.findChildren<FigureLabel *>())
                if (figure->isVisibleTo(&screen))
                    texts.append(figure->text());
            // Figures may live in three kinds of widget, so each kind is collected; leaving one
            // out would let a stray zero pass unnoticed.
            for (const AnimatedText *count : screen.findChildren<AnimatedText *>())
                if (count->isVisibleTo(&screen))
                    texts.append(count->currentText());
        }
        // Puts the first tab back, so that checks made after this call see the screen as it was
        // before.
        screen.setCurrentTab(0);
        return texts;
    }

    static bool showsZeroOrEmpty(const QStringList &texts)
    {
        // The zero has to match the whole text, since a real figure such as 3.250.000đ also ends
        // in 0đ. The empty-wallet sentence may stand inside a longer text, so there a part is
        // enough.
        return std::any_of(texts.begin(), texts.end(), [](const QString &text) {
            return text == QStringLiteral("0đ") || text.contains(QStringLiteral("Bạn chưa sở hữu"));
        });
    }

private:
    Scripted routeOf(const test::HttpCaptureServer::Request &request) const
    {
        // Matches a part of the path, so prefixes and account numbers around it do not matter.
        // Other paths get a 404.
        if (request.path.contains("/balances"))
            return balances;
        if (request.path.contains("/portfolios"))
            return holdings;
        return {404, R"({"status":404})"};
    }
};

TEST_F(PortfolioLoadFailure, AFailedBalanceOrHoldingsLoadShowsTheErrorAndNoZero)
{
    // Each row breaks one of the two answers and leaves the other good, so a good half alone must
    // not bring up figures. The failures come at different levels: an HTTP error, a dropped
    // connection, JSON that stops midway, an envelope whose own status is 503 inside an HTTP 200,
    // a missing list, and a text where a number belongs.
    const struct
    {
        const char *name;
        Scripted balance;
        Scripted holdings;
    } cases[] = {
        {"balance 500",
         {500, R"({"status":500,"message":"Internal error"})"},
         {200, kRichHoldings}},
        {"holdings 500",
         {200, kRichBalance},
         {500, R"({"status":500,"message":"Internal error"})"}},
        {"balance cut", {0, {}}, {200, kRichHoldings}},
        {"holdings cut", {200, kRichBalance}, {0, {}}},
        {"balance malformed", {200, R"({"status":200,"data":{"amount":)"}, {200, kRichHoldings}},
        {"holdings wrong envelope", {200, kRichBalance}, {200, R"({"status":503,"data":null})"}},
        {"holdings without list", {200, kRichBalance}, {200, R"({"message":"maintenance"})"}},
        {"balance wrong types",
         {200, R"({"status":200,"data":{"amount":"lots"}})"},
         {200, kRichHoldings}},
    };
    for (const auto &c : cases) {
        // Adds the row's name to failure messages, as all rows share the same assertions.
        SCOPED_TRACE(c.name);
        // The script must be in place before the notifier and the screen exist, because loading
        // starts without any further call from the test.
        balances = c.balance;
        holdings = c.holdings;
        // The screen holds on to the notifier, so it is declared after it and goes first at the
        // end of each round.
        auto notifier = makeNotifier();
        PortfolioScreenV2 screen(*notifier);
        screen.resize(540, 1080);
        screen.show();
        // Waits on the notifier's state instead of a fixed time; the wait keeps the event loop
        // running, which the network answers need. A fatal failure here ends the whole test, so
        // later rows are not tried.
        ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->loadFailed(); }, 8000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(screen.loadError()->isVisibleTo(&screen));
        EXPECT_EQ(screen.loadError()->shownDescription(),
                  QStringLiteral("Không tải được tài sản của bạn. Vui lòng thử lại."));
        // Besides the error view, the visible texts of both tabs are searched, so a zero left
        // behind on the other tab is caught too.
        const QStringList texts = shownTexts(screen);
        EXPECT_FALSE(showsZeroOrEmpty(texts)) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Không tải được tài sản của bạn. Vui lòng thử lại.")));
    }
}

TEST_F(PortfolioLoadFailure, TryAgainReloadsTheFigures)
{
    holdings = {500, R"({"status":500,"message":"Internal error"})"};
    auto notifier = makeNotifier();
    PortfolioScreenV2 screen(*notifier);
    screen.resize(540, 1080);
    screen.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->loadFailed(); }, 8000));
    QCoreApplication::processEvents();
    test::settleForPicture(300);
    EXPECT_TRUE(screen.grab().save(test::screenshotFolder() +
                                   QStringLiteral("/portfolio_load_failed.png")));

    // The good answer is scripted before the click, since the click sends the new requests.
    holdings = {200, kRichHoldings};
    auto *retry = screen.loadError()->findChild<RoundedTovraButton *>();
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    // The wallet appears only after a successful load, so this wait cannot end on the earlier
    // failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->wallet().has_value(); }, 8000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(notifier->loadFailed());
    EXPECT_FALSE(screen.loadError()->isVisibleTo(&screen));
    // 3,250,000 in cash, plus 1,000 VCB at 92,500 (92,500,000) and 100 FPT at 145,000
    // (14,500,000), make 110,250,000.
    EXPECT_EQ(notifier->totalAsset(), 110'250'000);
    EXPECT_FALSE(showsZeroOrEmpty(shownTexts(screen)));
}

TEST_F(PortfolioLoadFailure, AnAccountWithoutHoldingsStillShowsTheEmptyText)
{
    // An empty list under status 200 is a complete answer, unlike a missing one: the load must
    // succeed and the empty text is then right.
    holdings = {200, R"({"status":200,"data":[]})"};
    auto notifier = makeNotifier();
    PortfolioScreenV2 screen(*notifier);
    screen.resize(540, 1080);
    screen.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->wallet().has_value(); }, 8000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen.loadError()->isVisibleTo(&screen));
    const QStringList texts = shownTexts(screen);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &text) {
        return text.contains(QStringLiteral("Bạn chưa sở hữu"));
    })) << texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace tovra::portfolio
