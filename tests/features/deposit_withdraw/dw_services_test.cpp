/*
 * Runs the deposit and withdrawal API services against a local HTTP server and compares the
 * requests they send, down to the path, query, body and headers. A test sets the server's answer,
 * runs a service call to its end and then reads the recorded requests in order of arrival. The
 * shared account list gets two tests of its own: it must hold a new account when creation ends,
 * and it must be dropped when the injector is reset. The API manager and the flavor are
 * process-wide, so the fixture prepares them before each test.
 */
#include "core/registry/container.h"
#include "features/deposit_withdraw/data/dw_account_api_service.h"
#include "features/deposit_withdraw/data/dw_bank_api_service.h"
#include "features/deposit_withdraw/data/dw_deposit_withdraw_api_service.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

using tovra::test::runTask;

class DwServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flavor outlives a single test, so it is set only when nothing has chosen one yet.
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        // The first function supplies the user's token. Its "id" is what shows up as "Bearer id"
        // on calls that bring no token of their own.
        ApiManagerV2::shared().setEnvironment(
            ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("id"); },
                           [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    }

    [[nodiscard]] QByteArray line(int index) const { return m_server.requests[index].requestLine; }

    tovra::test::HttpCaptureServer m_server;
    // Given to each service, but not found in each path: banks go to deposit-withdraw/v1/banks,
    // while order details go to payment/deposit-order.
    const QString kPrefix = QStringLiteral("deposit-withdraw/");
};

TEST_F(DwServices, PathsFollowTheVersionedAndPlainRules)
{
    DwAccountApiServiceImpl accounts(m_server.baseUrl(), kPrefix);
    DwBankApiServiceImpl banks(m_server.baseUrl(), kPrefix);
    DwDepositWithdrawApiServiceImpl orders(m_server.baseUrl(), kPrefix);

    // The leading zeros matter: the number must travel as text, "00123", since a JSON number would
    // lose them.
    runTask(accounts.createUserAccount(QStringLiteral("NGUYEN VAN A"), QStringLiteral("00123"), 7));
    m_server.answerData("[]");
    (void)runTask(banks.getListAllBank());
    m_server.answerData(R"({"id":42,"status":"success"})");
    EXPECT_EQ(runTask(orders.getDepositDetail(42)).status, DepositStatus::success);
    runTask(orders.cancelWithdrawRequest(5));

    ASSERT_GE(m_server.requests.size(), 4);
    // Creation is the first call made, so its place is certain. The list refresh may arrive
    // anywhere after it, which is why the later requests are looked up by content and the count is
    // only a lower bound.
    EXPECT_EQ(line(0), "POST /api/deposit-withdraw/v2/account HTTP/1.1");
    EXPECT_EQ(m_server.requests[0].body, R"({"bank_id":7,"name":"NGUYEN VAN A","number":"00123"})");
    // The account list refreshes itself after a creation; the rest keep their order.
    QList<QByteArray> lines;
    for (const auto &request : m_server.requests)
        lines.append(request.requestLine);
    EXPECT_TRUE(lines.contains("GET /api/deposit-withdraw/v1/banks HTTP/1.1"));
    EXPECT_TRUE(lines.contains("GET /api/payment/deposit-order/42 HTTP/1.1"));
    EXPECT_TRUE(lines.contains("PUT /api/deposit-withdraw/v1/withdraw/cancel/5 HTTP/1.1"));
}

// The account tab read an empty list, then the first account was saved: the list opened on
// success shows it rather than the empty list, which would close it at once.
TEST_F(DwServices, CreationEndsWithTheSharedListHoldingTheNewAccount)
{
    DwAccountApiServiceImpl accounts(m_server.baseUrl(), kPrefix);
    m_server.answerData("[]");
    // Puts the empty list into the shared stream, the stale value that must not be what a later
    // listener gets.
    EXPECT_TRUE(runTask(accounts.getListUserAccount()).isEmpty());

    // Set before the creation starts, so the refresh that belongs to it already reads the new
    // account.
    m_server.answerData(R"([{"id":5,"number":"190348127765"}])");
    runTask(accounts.createUserAccount(QStringLiteral("NGUYEN VAN A"),
                                       QStringLiteral("190348127765"), 1));
    QList<QList<AccountBackend>> replayed;
    auto listening = accounts.getListUserAccountStream().listen(
        [&](const QList<AccountBackend> &list) { replayed.append(list); });
    // No events are run between listen and this check, so the list must be replayed during listen
    // itself. Exactly one entry also shows that the older empty list is not replayed with it.
    ASSERT_EQ(replayed.size(), 1);
    ASSERT_EQ(replayed.front().size(), 1);
    EXPECT_EQ(replayed.front().front().id, 5);
}

TEST_F(DwServices, WithdrawalCarriesTheCodeTokenAndHistoryLeavesOutAMissingStatus)
{
    DwDepositWithdrawApiServiceImpl orders(m_server.baseUrl(), kPrefix);
    m_server.answerData(
        R"({"id":3,"status":"pending","created_at":"2026-12-16T10:00:00Z","updated_at":"2026-12-16T10:00:00Z"})");
    // The arguments are account id, amount, code token and request id. Only the first two belong
    // in the body; the token goes into the authorization header.
    EXPECT_EQ(runTask(orders.createWithdrawRequest(9, 150000, QStringLiteral("mail-token"),
                                                   QStringLiteral("w-1")))
                  .id,
              3);
    // This one answer serves both history calls below; a total without items is enough for either
    // reader.
    m_server.answerData(R"({"total":0})");
    const QDateTime from =
        QDateTime::fromString(QStringLiteral("2026-12-01T00:00:00Z"), Qt::ISODate);
    const QDateTime to = QDateTime::fromString(QStringLiteral("2026-12-16T00:00:00Z"), Qt::ISODate);
    (void)runTask(orders.getWithdrawalOrders(from, 2, std::nullopt, to));
    (void)runTask(orders.getDepositOrders(from, 1, DepositStatus::cancel, to));

    ASSERT_EQ(m_server.requests.size(), 3);
    EXPECT_EQ(m_server.requests[0].headers.value("authorization"), "Bearer mail-token");
    EXPECT_EQ(m_server.requests[0].body, R"({"account_id":9,"amount":150000})");
    // Without a status the parameter is left out altogether, not sent empty. Times are written
    // with milliseconds and encoded colons, and the final "&" is part of the line the service
    // sends, so the comparison includes it.
    EXPECT_EQ(line(1), "GET /api/payment/withdrawals?page=2&limit=10&from=2026-12-01T00%3A00%3A00."
                       "000Z&to=2026-12-16T00%3A00%3A00.000Z& HTTP/1.1");
    EXPECT_EQ(line(2), "GET /api/payment/deposits?page=1&limit=10&status=cancel&from=2026-12-01T00"
                       "%3A00%3A00.000Z&to=2026-12-16T00%3A00%3A00.000Z& HTTP/1.1");
    // The code token applied to the withdrawal alone; the next request is back on the user's
    // token.
    EXPECT_EQ(m_server.requests[1].headers.value("authorization"), "Bearer id");
}

// Each money action sends the user's action id beside its body, which stays as it was.
TEST_F(DwServices, MoneyActionsCarryTheirRequestIdAsIdempotencyKey)
{
    DwDepositWithdrawApiServiceImpl orders(m_server.baseUrl(), kPrefix);
    m_server.answerData(R"({"trans_time":"2026-12-16T10:00:00Z"})");
    (void)runTask(orders.createDeposit9PayRequest(50000, QStringLiteral("d-1")));
    m_server.answerData(
        R"({"id":3,"status":"pending","created_at":"2026-12-16T10:00:00Z","updated_at":"2026-12-16T10:00:00Z"})");
    (void)runTask(orders.createWithdrawRequest(9, 150000, QStringLiteral("mail-token"),
                                               QStringLiteral("w-1")));
    m_server.answerData(R"({"id":"r1","dividend_type":"PurchaseRight","status":"Pending"})");
    (void)runTask(orders.registerPurchaseRight(QStringLiteral("r1"), 12.5, QStringLiteral("r-1")));

    // Rows stand in the order of the calls above, because row i is compared with request i. The
    // bodies show that the id is not repeated there.
    const struct
    {
        QByteArray line;
        QByteArray body;
        QByteArray key;
    } kSent[] = {
        {"POST /api/payment/deposit-order HTTP/1.1", R"({"amount":50000})", "d-1"},
        {"POST /api/payment/withdraw-order HTTP/1.1", R"({"account_id":9,"amount":150000})", "w-1"},
        {"POST /api/stock-order/dividends HTTP/1.1", R"({"id":"r1","shares":12.5})", "r-1"},
    };
    // Equal counts rule out an extra or repeated request, and keep the indexes below within range.
    ASSERT_EQ(m_server.requests.size(), std::size(kSent));
    for (size_t i = 0; i < std::size(kSent); ++i) {
        SCOPED_TRACE(kSent[i].line.toStdString());
        EXPECT_EQ(line(int(i)), kSent[i].line);
        EXPECT_EQ(m_server.requests[i].body, kSent[i].body);
        EXPECT_EQ(m_server.requests[i].headers.value("idempotency-key"), kSent[i].key);
    }
}

TEST_F(DwServices, AccountStreamIsSharedStartsOneFetchAndIsGoneAfterTheReset)
{
    // Must be set before initDI, so that the services reached through the container talk to the
    // capture server.
    qputenv("TOVRA_BACKEND_URL", m_server.baseUrl().toUtf8());
    runTask(DepositWithdrawInjector().initDI());
    Container &c = depositWithdrawInjector();
    m_server.answerData(R"([{"id":1,"number":"0123456789"}])");

    // Two separate use cases subscribe before any answer has come. Both must receive the list from
    // the same fetch, which gives two entries in seen but a single request.
    auto first = c.create<DwGetStreamListUserAccountUseCase>();
    auto second = c.create<DwGetStreamListUserAccountUseCase>();
    QList<QList<AccountBackend>> seen;
    auto one = first->call().listen([&](const QList<AccountBackend> &list) { seen.append(list); });
    auto two = second->call().listen([&](const QList<AccountBackend> &list) { seen.append(list); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ(m_server.requests.size(), 1) << "one fetch for both requests";
    EXPECT_EQ(seen.front().front().hideAccountNumber(), QStringLiteral("****6789"));

    // Kept to compare addresses after the reset: the bank service must be the same object, so its
    // state is not dropped along with the account list.
    DwBankApiService *bank = &c.get<DwBankApiService>();
    DwAccountApiService *before = &c.get<DwAccountApiService>();
    runTask(DepositWithdrawInjector().resetDI());
    EXPECT_EQ(&c.get<DwBankApiService>(), bank);
    // A null answer must read as an empty list. It also differs from the earlier one-account
    // answer, so the two users' lists cannot be confused.
    m_server.answerData("null");
    QList<QList<AccountBackend>> next;
    auto three = c.create<DwGetStreamListUserAccountUseCase>()->call().listen(
        [&](const QList<AccountBackend> &list) { next.append(list); });
    // Checked before the event loop runs again: a replayed value would already be here, while the
    // new fetch has had no chance to finish.
    EXPECT_TRUE(next.isEmpty()) << "the previous user's list is not replayed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.size() == 1; }));
    EXPECT_TRUE(next.front().isEmpty());
    (void)before;
    // The variable belongs to the whole process and would otherwise reach the tests that run after
    // this one.
    qunsetenv("TOVRA_BACKEND_URL");
}

} // namespace
} // namespace tovra::deposit_withdraw
