/*
 * Runs the savings API service against a sandbox server and checks what comes back after plans are
 * read, terms registered, settled or refused, and accounts switched. The rates and the plan id
 * live in static fields of SavingRateConfig, so tests that register a fixed term load the
 * configuration first. Time-dependent behaviour is reached by shifting the session's clock, and a
 * late answer by putting a fault proxy between the service and the server.
 */
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/data/sv_product_api_service.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "support/fault_proxy.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using test::runTask;

// The demo user holds an active flexible account and one 20,000,000 đ contract (fixtures).
class SavingSandbox : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so this sign-in is repeated with a new
    // session. What one test registers is not carried over in these members.
    void SetUp() override { session.signIn(QStringLiteral("demo@tovra.vn")); }

    // Declared before the service, so it is destroyed after it and the session outlives the
    // service that talks to it.
    test::SandboxSession session;
    SvProductApiServiceImpl service;
};

TEST_F(SavingSandbox, PlansAndTheSeededProfileRead)
{
    // The call gives no value to use here; its result is the static fields checked below. The
    // rates are held as percentages, so 0.065 becomes 6.5.
    runTask(service.getSavingFixedConfig());
    EXPECT_DOUBLE_EQ(SavingRateConfig::fixedInterestRate, 6.5); // "0.065" keeps its decimals
    EXPECT_DOUBLE_EQ(SavingRateConfig::flexiInterestRate, 4);
    EXPECT_DOUBLE_EQ(SavingRateConfig::fixedWithdrawRate, 0.1);
    EXPECT_EQ(SavingRateConfig::fixedPlanId, QStringLiteral("plan_2m"));

    const SavingProfileV2 profile = runTask(service.getSavingProfile());
    // Stops the test here when there is no account, because the next line dereferences it.
    ASSERT_TRUE(profile.flexiAccount);
    EXPECT_EQ(profile.flexiAccount->status, SvProductStatus::Activate);
    ASSERT_EQ(profile.fixedContracts.size(), 1);
    EXPECT_EQ(profile.fixedContracts.front()->registeredDays(), 18);

    const SvProductProfile flexi = runTask(service.getAccount());
    EXPECT_EQ(flexi.transactions.size(), 3);
    // Asking without a page number is allowed, and gives 4 entries where the account itself
    // carries 3.
    EXPECT_EQ(runTask(service.getTransaction(std::nullopt)).size(), 4);
}

TEST_F(SavingSandbox, FixedTermRegistrationSettlementAndRefusedWithdrawal)
{
    runTask(service.getSavingFixedConfig());
    runTask(service.registerFixedSaving({QStringLiteral("FixedTerm"), SavingRateConfig::fixedPlanId,
                                         QStringLiteral("RenewPrincipal"), 5'000'000}));
    // Registering returns no contract, so the profile is read again. The new contract is the last
    // one, after the seeded one, and its id is taken from there.
    SavingProfileV2 profile = runTask(service.getSavingProfile());
    ASSERT_EQ(profile.fixedContracts.size(), 2);
    const QString id = profile.fixedContracts.back()->id;
    EXPECT_EQ(profile.fixedContracts.back()->settlementType, SvRenew::RenewPrincipal);

    runTask(service.updateSettlement(id, QStringLiteral("NoRenew")));
    // Reads the single contract back from the server, so the change is proved to be stored and not
    // just accepted.
    EXPECT_EQ(runTask(service.getSavingFixedProfile(id)).settlementType, SvRenew::NoRenew);

    const QList<SavingFixedTransaction> page = runTask(service.getFixedTransaction(1));
    ASSERT_FALSE(page.isEmpty());
    // The deposit registered a moment ago comes first on page 1, so the newest entry leads the
    // list.
    EXPECT_EQ(page.front().transactionType, SavingTransactionType::SavingsDeposit);
    EXPECT_EQ(page.front().amount, 5'000'000);

    // The refusals: a withdrawal with a made-up token, a registration of 999'999, one short of a
    // million, and an id that holds a path step.
    EXPECT_ANY_THROW(
        runTask(service.withdrawEarly(QStringLiteral("forged"), id, 1'000'000, newRequestId())));
    EXPECT_ANY_THROW(runTask(
        service.registerFixedSaving({QStringLiteral("FixedTerm"), SavingRateConfig::fixedPlanId,
                                     QStringLiteral("RenewTotal"), 999'999})));
    EXPECT_ANY_THROW(runTask(service.getSavingFixedProfile(QStringLiteral("../account"))));
}

// A registration whose answer does not come in time may have gone through; the retry of that
// confirmation carries the same request id, so that the server can answer it as the first.
TEST_F(SavingSandbox, ALateRegistrationAnswerMayHaveGoneThroughAndIsRetriedUnderItsId)
{
    runTask(service.getSavingFixedConfig());
    test::FaultProxy proxy(session.server().port());
    // The address and the timeout are passed through the environment and take effect with the
    // reload, so both must be set before it.
    qputenv("TOVRA_BACKEND_URL", (proxy.baseUrl() + QStringLiteral("/api/")).toUtf8());
    qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "300");
    Config::reloadSettings();
    // A destructor does the clean-up, so the 300 ms timeout is removed even when an ASSERT returns
    // early or an exception leaves the test.
    struct Restore
    {
        ~Restore()
        {
            qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
            Config::reloadSettings();
        }
    } restore;
    SvProductApiServiceImpl proxied;
    // The answer is held for 1500 ms against an idle timeout of 300 ms, so the client gives up
    // while the request is already on its way.
    proxy.arm("POST", QStringLiteral("/api/savings/account"),
              test::FaultProxy::Fault::delayAnswer(1500));
    // The id is made once and kept in the request. Both attempts send this same object; calling
    // newRequestId again for the retry would make it a new registration.
    const SavingFixedRequest request{QStringLiteral("FixedTerm"), SavingRateConfig::fixedPlanId,
                                     QStringLiteral("NoRenew"), 5'000'000, newRequestId()};
    std::exception_ptr failure;
    try {
        runTask(proxied.registerFixedSaving(request));
    } catch (...) {
        // Keeps the exception itself, since mayHaveGoneThrough judges the failure by what was
        // thrown.
        failure = std::current_exception();
    }
    EXPECT_TRUE(mayHaveGoneThrough(failure));
    runTask(proxied.registerFixedSaving(request));
    const auto sent = proxy.requests("POST", "/api/savings/account");
    // At least two, not exactly two: further sends are allowed as long as they carry the same id.
    ASSERT_GE(sent.size(), 2);
    for (const auto &each : sent)
        EXPECT_EQ(each.header("Idempotency-Key"), request.requestId.toUtf8());
}

TEST_F(SavingSandbox, AContractMaturesByItsRenewMethod)
{
    runTask(service.getSavingFixedConfig());
    runTask(service.registerFixedSaving({QStringLiteral("FixedTerm"), SavingRateConfig::fixedPlanId,
                                         QStringLiteral("NoRenew"), 10'000'000}));
    // 61 days are 5,270,400,000 ms, more than a 32-bit int can hold, so the product is computed as
    // qint64 from the start.
    session.shiftClock(qint64(61) * 86'400'000);
    const SavingProfileV2 profile = runTask(service.getSavingProfile());
    // The seeded RenewTotal contract rolls over with its interest; the new one is paid out.
    EXPECT_EQ(profile.fixedContracts.front()->status, SvProductStatus::Activate);
    // The amount has grown beyond the original 20,000,000 đ; the exact interest is left open here.
    EXPECT_GT(profile.fixedContracts.front()->savingsAmount, 20'000'000);
    EXPECT_EQ(profile.fixedContracts.back()->status, SvProductStatus::Expired);
    const QList<SavingFixedTransaction> page = runTask(service.getFixedTransaction(1));
    EXPECT_EQ(page.front().transactionType, SavingTransactionType::SavingsAccountExpired);
}

TEST_F(SavingSandbox, FlexibleAccountSwitchesAndANewUserActivates)
{
    // Switching off is open inside the daily window, 10:05 in Vietnam.
    const QDateTime vietnam = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(7 * 3600));
    // Finds the next 10:05 in Vietnam, so the clock moves only forward. At 09:00 the shift is 65
    // minutes; at 11:00 today's 10:05 has passed, so tomorrow's is taken, 23 hours and 5 minutes
    // ahead.
    QDateTime morning(vietnam.date(), QTime(10, 5), vietnam.timeZone());
    if (morning <= vietnam)
        morning = morning.addDays(1);
    session.shiftClock(vietnam.msecsTo(morning));
    session.signIn(QStringLiteral("demo@tovra.vn"));
    const SvProductProfile flexi = runTask(service.getAccount());
    EXPECT_TRUE(runTask(service.actionAccount(flexi.id, SvProductStatus::Deactivate)));
    EXPECT_EQ(runTask(service.getAccount()).status, SvProductStatus::Deactivate);
    // An account that is switched off still exists, so activating a second one is refused. The
    // status none is refused as a target as well.
    EXPECT_ANY_THROW(runTask(service.activatedAccount(SavingType::Normal, newRequestId())));
    EXPECT_ANY_THROW(runTask(service.actionAccount(flexi.id, SvProductStatus::none)));

    session.signIn(QStringLiteral("review@tovra.vn"));
    // This user has no account yet, so reading it throws until the activation below creates one.
    EXPECT_ANY_THROW(runTask(service.getAccount()));
    const SvProductProfile created =
        runTask(service.activatedAccount(SavingType::Normal, newRequestId()));
    EXPECT_EQ(created.status, SvProductStatus::Activate);
    EXPECT_EQ(created.savingsType, SavingType::Normal);
}

} // namespace
} // namespace tovra::saving_product
