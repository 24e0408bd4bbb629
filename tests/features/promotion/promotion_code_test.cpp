/*
 * Follows a promotion code from the notifier through use case, repository and API service to the
 * backend, and compares what the navigator is told to show. PromotionStack wires that chain for
 * one base URL: the sandbox for codes that are really redeemed, a capture server for scripted
 * bodies and for inspecting the request. A stub service takes the place of HTTP where an answer
 * must arrive cut, and the last test types into the screen itself.
 */
#include "award_test_support.h"

#include "features/promotion/award/data/award_api_service.h"
#include "features/promotion/navigation/promotion_navigator.h"
#include "features/promotion/promotion_code/data/promotion.h"
#include "features/promotion/promotion_code/data/promotion_api_service.h"
#include "features/promotion/promotion_code/data/promotion_repository.h"
#include "features/promotion/promotion_code/domain/verify_promotion_use_case.h"
#include "features/promotion/promotion_code/ui/promotion_change_notifier.h"
#include "features/promotion/promotion_code/ui/promotion_screen.h"
#include "platform/api/api_manager_v2.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/config/config.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::promotion {
namespace {

using test::runTask;

// Writes calls down as text and keeps the retry closure of an unconfirmed answer, so a test can
// retry by calling it.
class RecordingPromotionNavigator final : public PromotionNavigator
{
public:
    QStringList calls;

    void start() override { calls << QStringLiteral("start"); }
    void showCongrats(const Promotion &promotion) override
    {
        calls << QStringLiteral("congrats ") + promotion.campaignName;
    }
    void showError(const QString &message) override { calls << QStringLiteral("error ") + message; }
    void showUnconfirmed(std::function<void()> retry) override
    {
        calls << QStringLiteral("unconfirmed");
        // The parameter hides the member of the same name, so this-> is needed to store the
        // closure beyond the call.
        this->retry = std::move(retry);
    }
    std::function<void()> retry;
};

/// The code check over the older client against `baseUrl`, as the screen's holder runs it.
struct PromotionStack
{
    // The token provider is passed to the client first and moved into the repository later, so
    // that order must stay. The service's closure captures this, which ties it to the address of
    // the stack: a copied or moved stack would still reach the old client.
    explicit PromotionStack(QString baseUrl, LegacyHttpClient::TokenProvider token)
        : client(std::move(baseUrl), token,
                 HeaderInterceptor([] { return QStringLiteral("device"); },
                                   [] { return QStringLiteral("1.0.0"); }))
        , service([this]() -> LegacyHttpClient & { return client; })
        , repository(service, std::move(token))
        , useCase(repository)
        , notifier(useCase, navigator, {})
    {}

    /// Types `code` and confirms; what the navigator was asked to show.
    QString verify(const QString &code)
    {
        // Clearing first makes the result cover this one confirmation. Several calls would be
        // joined with "|", so an unexpected extra one fails the comparison.
        navigator.calls.clear();
        notifier.setPromotionCode(code);
        runTask(notifier.verifyPromotionCode());
        return navigator.calls.join(QLatin1Char('|'));
    }

    // Declaration order is construction order: each step of the chain is built from members above
    // it, and the notifier needs both the use case and the navigator. Reordering them would hand
    // out objects that are not constructed yet.
    LegacyHttpClient client;
    PromotionApiService service;
    PromotionRepositoryImpl repository;
    VerifyPromotionUseCase useCase;
    RecordingPromotionNavigator navigator;
    PromotionChangeNotifier notifier;
};

// A token source that needs no sign-in; the header test expects exactly this text in the request.
QCoro::Task<QString> fixedToken()
{
    co_return QStringLiteral("token-abc");
}

// The complete entry the recording navigator writes for a refusal, expected here whatever wording
// the backend sent.
const QString kRefused = QStringLiteral("error Mã khuyến mãi không hợp lệ hoặc đã được sử dụng");

TEST(PromotionCode, SandboxCodesAreAcceptedOnceAndUnknownOnesRefused)
{
    test::SandboxSession session;
    session.signIn(QStringLiteral("demo@tovra.vn"));
    auto token = session.idToken();
    PromotionStack stack(Config::baseUrl(), [token] { return token(false); });
    struct Case
    {
        const char *what;
        QString code;
        QString shown;
    };
    // The order matters, since the cases share one session: the first entry redeems the code,
    // which is what makes the same code count as used in the second.
    const Case cases[] = {
        {"valid, typed in lower case", QStringLiteral("tovra2026"),
         QStringLiteral("congrats Khai xuân 2026")},
        {"used", QStringLiteral("TOVRA2026"), kRefused},
        {"unknown", QStringLiteral("KHONGCO"), kRefused},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stack.verify(c.code), c.shown) << c.what;

    // The accepted code left a pending award to collect on the awards screen.
    AwardApiServiceImpl awards(ApiManagerV2::shared(), Config::baseUrl());
    const AwardsResponse pending = runTask(awards.getUnreceivedAwards(1));
    // The demo user's 11 pending awards plus the one the accepted code added.
    EXPECT_EQ(pending.total, 12);
    EXPECT_TRUE(std::any_of(pending.items.begin(), pending.items.end(), [](const Award &award) {
        return award.campaignName == QStringLiteral("Khai xuân 2026");
    }));
}

TEST(PromotionCode, EnvelopesAndBodiesFromTheBackend)
{
    test::HttpCaptureServer server;
    PromotionStack stack(server.baseUrl(), &fixedToken);
    struct Case
    {
        const char *what;
        QByteArray body;
        QString shown;
    };
    // Two shapes count as success: an envelope with the promotion under data, and a bare promotion
    // without a status. The others, down to an empty body and HTML, end in the same refusal entry
    // instead of an exception, and the backend's own error text is not shown.
    const Case cases[] = {
        {"envelope with a promotion",
         R"({"status":200,"data":{"promotion_id":1,"amount":5,"campaign_name":"Envelope"}})",
         QStringLiteral("congrats Envelope")},
        {"bare promotion without status", R"({"promotion_id":7,"campaign_name":"Bare"})",
         QStringLiteral("congrats Bare")},
        {"another status with an error text", R"({"status":400,"data":"Mã đã hết hạn"})", kRefused},
        {"another status and no data", R"({"status":400,"message":"scripted"})", kRefused},
        {"another status and a null data", R"({"status":500,"data":null})", kRefused},
        {"an empty body", QByteArray(), kRefused},
        {"not JSON", "<html>", kRefused},
    };
    for (const Case &c : cases) {
        server.answer = c.body;
        EXPECT_EQ(stack.verify(QStringLiteral("abc")), c.shown) << c.what;
    }
}

TEST(PromotionCode, SendsTheUpperCasedCodeWithTheBareToken)
{
    test::HttpCaptureServer server;
    PromotionStack stack(server.baseUrl(), &fixedToken);
    server.answer = R"({"status":200,"data":{"campaign_name":"C"}})";
    (void)stack.verify(QStringLiteral("tet2026"));
    ASSERT_EQ(server.requests.size(), 1);
    const auto &request = server.requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/promotions/rewards");
    // The header carries the token as it is, without a "Bearer " prefix.
    EXPECT_EQ(request.headers.value("authorization"), "token-abc");
    EXPECT_FALSE(request.headers.value("idempotency-key").isEmpty());
    // Compared as parsed JSON, so spacing does not count, while an additional field would fail the
    // test.
    EXPECT_EQ(nlohmann::ordered_json::parse(request.body.toStdString()),
              (nlohmann::ordered_json{{"code", "TET2026"}}));
}

TEST(PromotionCode, ARefusedEnvelopeWithoutDataReadsAsRefused)
{
    // A numeric status of 403 fills errorMessage even without data, and with 400 the data text
    // becomes the message. The text "active" is no such code: it is kept as the promotion's own
    // status.
    const Promotion refused = Promotion::fromJson({{"status", 403}});
    EXPECT_FALSE(refused.errorMessage.isEmpty());
    EXPECT_EQ(Promotion::fromJson({{"status", 400}, {"data", "hết hạn"}}).errorMessage,
              QStringLiteral("hết hạn"));
    const Promotion bare =
        Promotion::fromJson({{"promotion_id", 3}, {"status", "active"}, {"description", "D"}});
    EXPECT_TRUE(bare.errorMessage.isEmpty());
    EXPECT_EQ(bare.status, QStringLiteral("active"));
    EXPECT_EQ(bare.promotionId, 3);
}

// Answers that did not arrive whole, then a whole one.
class CutPromotionService final : public PromotionApiService
{
public:
    // The base class gets an empty client provider, which suffices because the override answers by
    // itself and asks for no client.
    explicit CutPromotionService(int cuts) : PromotionApiService({}), m_cuts(cuts) {}
    QCoro::Task<std::optional<PromotionAnswer>>
    verifyPromotionCode(std::optional<QString>, VerifyPromotionCode, QString requestId) override
    {
        ids << requestId;
        PromotionAnswer result;
        // The count is compared before it drops: with one cut, the first call sees 1 > 0 and is
        // unconfirmed, the second sees 0 > 0 and is answered in full.
        result.answer.unconfirmed = m_cuts-- > 0;
        if (!result.answer.unconfirmed) {
            result.answer.statusCode = 200;
            result.promotion = Promotion{};
            result.promotion->campaignName = QStringLiteral("C");
        }
        co_return result;
    }
    QStringList ids;

private:
    int m_cuts;
};

TEST(PromotionCode, ACutAnswerReadsTheAwardsAgainAndItsRetryKeepsTheRequestId)
{
    CutPromotionService service(1);
    PromotionRepositoryImpl repository(service, &fixedToken);
    VerifyPromotionUseCase useCase(repository);
    RecordingPromotionNavigator navigator;
    int reloads = 0;
    PromotionChangeNotifier notifier(useCase, navigator,
                                     {.reloadAwards = [&reloads] { ++reloads; }});
    notifier.setPromotionCode(QStringLiteral("tet2026"));
    runTask(notifier.verifyPromotionCode());
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("unconfirmed")});
    // A cut answer leaves open whether the code was redeemed, so the awards are read again even
    // though no success was reported.
    EXPECT_EQ(reloads, 1);
    ASSERT_TRUE(navigator.retry);
    // The closure returns no task to run to its end, so the events are drained before the result
    // is checked.
    navigator.retry();
    test::drainEvents();
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("congrats C"));
    ASSERT_EQ(service.ids.size(), 2);
    // Checked before the comparison, because two empty ids would be equal as well.
    EXPECT_FALSE(service.ids[0].isEmpty());
    EXPECT_EQ(service.ids[1], service.ids[0]);
}

TEST(PromotionScreen, TwoCharactersEnableConfirmAndTheClearButtonDisablesIt)
{
    test::HttpCaptureServer server;
    PromotionStack stack(server.baseUrl(), &fixedToken);
    RecordingPromotionNavigator navigator;
    // The screen owns a notifier of its own, built on the stack's use case; the notifier inside
    // the stack takes no part here.
    PromotionScreen screen(
        std::make_unique<PromotionChangeNotifier>(stack.useCase, navigator, PromotionScreenHooks{}),
        {});
    QTest::keyClicks(screen.codeField(), QStringLiteral("a"));
    EXPECT_FALSE(screen.confirmButton()->isEnabled());
    QTest::keyClicks(screen.codeField(), QStringLiteral("b"));
    EXPECT_TRUE(screen.confirmButton()->isEnabled());
    // The typed "ab" is shown in upper case, and the notifier holds the same text as the field.
    EXPECT_EQ(screen.codeField()->text(), QStringLiteral("AB"));
    EXPECT_EQ(screen.notifier().promotionCode(), QStringLiteral("AB"));
    screen.codeField()->clear(); // what the field's clear button does
    // Clearing happens without a key press and still has to reach the notifier, otherwise the
    // button would stay enabled for an old code.
    EXPECT_FALSE(screen.confirmButton()->isEnabled());
    EXPECT_TRUE(screen.notifier().promotionCode().isEmpty());
}

} // namespace
} // namespace tovra::promotion
