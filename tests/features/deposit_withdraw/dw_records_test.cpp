/*
 * Pins how the deposit, withdrawal, account and dividend records read JSON and what texts and
 * states they derive from it. The checks call the records directly, with literal JSON or hand-set
 * fields, so they need no server and no event loop. Readers differ in strictness: some keys fall
 * back to a default, while others make the whole record throw. Anything that depends on time takes
 * the moment as an argument, which keeps the results the same on any day.
 */
#include "features/deposit_withdraw/domain/dw_account_records.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::deposit_withdraw {
namespace {

using Json = nlohmann::ordered_json;

// Both masks keep the last four characters and put a fixed number of stars before them, whatever
// the length: "0123456789" becomes "****6789" or "******6789". A four-character number therefore
// shows in full, and an empty one leaves just the stars.
TEST(DwMasks, AccountListShowsFourStarsAndWithdrawalsSix)
{
    const struct
    {
        const char *number;
        const char *account;
        const char *withdrawal;
    } cases[] = {
        {"0123456789", "****6789", "******6789"},
        {"1234", "****1234", "******1234"},
        {"", "****", "******"},
    };
    for (const auto &c : cases) {
        AccountBackend account;
        account.number = QString::fromLatin1(c.number);
        WithdrawDetail withdrawal;
        withdrawal.accountNumber = account.number;
        EXPECT_EQ(account.hideAccountNumber(), QLatin1String(c.account)) << c.number;
        EXPECT_EQ(withdrawal.hideAccountNumber(), QLatin1String(c.withdrawal)) << c.number;
    }
}

TEST(DwAccountReader, DefaultsMissingKeysAndRefusesMistypedOnes)
{
    const auto account = AccountBackend::fromMap(
        Json::parse(R"({"id":null,"bank_name":"VCB","number":"0123","bank_short_name":"V"})"));
    EXPECT_EQ(account.id, 0);
    EXPECT_FALSE(account.priority);
    EXPECT_EQ(account.bankName, QStringLiteral("VCB"));
    // Each sample holds a single key of the wrong type. Missing keys are tolerated, so the
    // exception can only come from that key.
    for (const char *bad :
         {R"({"id":"7"})", R"({"number":123})", R"({"priority":1})", R"({"bank_short_name":5})"})
        EXPECT_ANY_THROW((void)AccountBackend::fromMap(Json::parse(bad))) << bad;
    // Neither the missing fields nor the short_name key may make the bank reader throw.
    EXPECT_NO_THROW((void)BankBackend::fromMap(Json::parse(R"({"short_name":"ignored"})")));
}

// The status text must match exactly: "Pending" and "done" are both unknown and fall back to
// pending. A missing status is different and throws, while an unreadable created_at merely leaves
// the date empty.
TEST(DwDepositReader, StatusesAndDates)
{
    const struct
    {
        const char *status;
        DepositStatus expected;
    } cases[] = {{"success", DepositStatus::success},
                 {"cancel", DepositStatus::cancel},
                 {"processing", DepositStatus::processing},
                 {"Pending", DepositStatus::pending},
                 {"done", DepositStatus::pending}};
    for (const auto &c : cases) {
        Json map{{"status", c.status}};
        EXPECT_EQ(DepositDetail::fromJson(map).status, c.expected) << c.status;
    }
    EXPECT_ANY_THROW((void)DepositDetail::fromJson(Json::parse(R"({"id":1})")));
    const auto order = DepositDetail::fromJson(
        Json::parse(R"({"status":"pending","status_log":null,"created_at":"abc"})"));
    EXPECT_TRUE(order.statusLog.isEmpty());
    EXPECT_FALSE(order.createdAt);
    // A pending order can be cancelled even though its creation time could not be read.
    EXPECT_TRUE(order.isOpenForCancelling());
    // The first item is valid and the second has a text id; one bad item fails the whole page
    // instead of being skipped.
    EXPECT_ANY_THROW((void)DepositOrdersResponse::fromJson(Json::parse(
        R"({"total":2,"items":[{"status":"pending"},{"id":"x","status":"pending"}]})")));
}

TEST(DwGatewayOrderReader, NeedsAParsableTransferTime)
{
    const auto order =
        Deposit9Pay::fromJson(Json::parse(R"({"trans_time":"2026-12-16T10:00:00Z"})"));
    EXPECT_EQ(order.requestAmount, 0);
    EXPECT_TRUE(order.banks.isEmpty());
    // The first two samples fail on the transfer time, absent and then unreadable. The third has a
    // good time and fails on the bank's numeric id, which must be text, as in the "1" further
    // down.
    for (const char *bad : {R"({})", R"({"trans_time":"abc"})",
                            R"({"trans_time":"2026-12-16T10:00:00Z","banks":[{"id":12}]})"})
        EXPECT_ANY_THROW((void)Deposit9Pay::fromJson(Json::parse(bad))) << bad;
    // The bank keys mix cases, lower-case id beside Code and Account_no, and the lookup is
    // case-sensitive, so they must be spelled this way.
    const auto banks = Deposit9Pay::fromJson(Json::parse(
        R"({"trans_time":"2026-12-16T10:00:00Z","transfer_code":"NAP1","banks":[{"id":"1","Code":"VCB","Account_no":"99","Branch_name":"HN"}]})"));
    ASSERT_EQ(banks.banks.size(), 1);
    EXPECT_EQ(banks.banks.front().code, QStringLiteral("VCB"));
    EXPECT_EQ(banks.banks.front().accountNo, QStringLiteral("99"));
}

TEST(DwWithdrawReader, StatusIsCaseSensitiveAndTimesAreRequired)
{
    // A complete record; each check below alters one thing in a copy, so a failure points at that
    // key.
    const Json base{{"status", "success"},
                    {"created_at", "2026-12-16T10:00:00Z"},
                    {"updated_at", "2026-12-16T10:00:00Z"}};
    EXPECT_EQ(WithdrawDetail::fromJson(base).status, WithdrawStatus::success);
    Json upper = base;
    upper["status"] = "Success";
    // An unknown status falls back to processing here, not to pending as deposits do.
    EXPECT_EQ(WithdrawDetail::fromJson(upper).status, WithdrawStatus::processing);
    for (const char *key : {"status", "created_at", "updated_at"}) {
        Json missing = base;
        missing.erase(key);
        EXPECT_ANY_THROW((void)WithdrawDetail::fromJson(missing)) << key;
    }
    // The key must be present but need not be readable: removing created_at throws, while "soon"
    // gives an empty date.
    Json garbled = base;
    garbled["created_at"] = "soon";
    EXPECT_FALSE(WithdrawDetail::fromJson(garbled).createdAt);
    EXPECT_FALSE(WithdrawDetail::fromJson(base).txTime);
    EXPECT_EQ(WithdrawalOrdersResponse::fromJson(Json::parse(R"({"total":3})")).total, 3);
}

// A cash dividend with only the fields the per-share text needs: par value times ratio is the
// amount per share.
Dividend cash(qint64 parValue, double ratio)
{
    Dividend dividend;
    dividend.dividendType = DividendType::CashDividend;
    dividend.parValue = parValue;
    dividend.ratio = ratio;
    return dividend;
}

// For example 10000 × 0.14 = 1400, shown as "1.400đ" with a dot between thousands; 1000 × 0.5 =
// 500 needs no dot. Ratios such as 0.14 have no exact binary form, so the text must not show a
// stray fraction.
TEST(DwDividendTexts, CashPerShareIsWholeDongFromAThousandUp)
{
    const struct
    {
        qint64 par;
        double ratio;
        const char *text;
    } cases[] = {
        {10000, 0.14, "1.400đ/cổ phiếu"},
        {10000, 0.1, "1.000đ/cổ phiếu"},
        {10000, 0.255, "2.550đ/cổ phiếu"},
        {1000, 0.5, "500đ/cổ phiếu"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cash(c.par, c.ratio).ratioMsg(), QString::fromUtf8(c.text)) << c.ratio;
    Dividend shares = cash(10000, 0);
    shares.dividendType = DividendType::StockDividend;
    // For a stock dividend the ratio is printed as it is, and the par value of 10000 plays no
    // part.
    shares.ratio = 5;
    EXPECT_EQ(shares.ratioMsg(), QStringLiteral("1:5"));
}

TEST(DwDividendStatus, RightsWindowOnTheCorrectedClock)
{
    const QDateTime now =
        QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate);
    Dividend rights;
    rights.dividendType = DividendType::PurchaseRight;
    rights.status = DividendStatus::Created;
    // The window runs one day to each side of now, so adding two days lands after its end and
    // subtracting two lands before its start.
    rights.reservedFrom = now.addDays(-1);
    rights.reservedTo = now.addDays(1);
    EXPECT_EQ(rights.statusValue(now), QStringLiteral("registration_pending"));
    EXPECT_TRUE(rights.isAllowToRegisterShares(now));
    EXPECT_EQ(rights.statusValue(now.addDays(2)), QStringLiteral("registration_expiration"));
    EXPECT_EQ(rights.statusTone(now.addDays(2)), DividendTone::expired);
    EXPECT_FALSE(rights.isAllowToRegisterShares(now.addDays(-2)));

    // Once the copy carries 100.0, the same moment inside the window gives "pending", and
    // registering again is refused.
    const Dividend registered = rights.copyWith(100.0);
    EXPECT_EQ(registered.statusValue(now), QStringLiteral("pending"));
    EXPECT_EQ(registered.statusTone(now), DividendTone::waiting);
    EXPECT_FALSE(registered.isAllowToRegisterShares(now));
    Dividend done = registered;
    done.status = DividendStatus::Completed;
    // Nine days on, the window is long closed, yet a completed dividend reads as received and not
    // as expired: completion outweighs the dates.
    EXPECT_EQ(done.statusValue(now.addDays(9)), QStringLiteral("received"));
    EXPECT_EQ(done.statusTone(now.addDays(9)), DividendTone::done);
}

TEST(DwDividendReader, UnknownNamesFailTheRecord)
{
    // Each of the two samples has one bad name beside a good one: "Paid" is no known status, and
    // "cashDividend" differs from the accepted spelling only in its first letter.
    EXPECT_ANY_THROW((void)Dividend::fromMap(
        Json::parse(R"({"dividend_type":"CashDividend","status":"Paid"})")));
    EXPECT_ANY_THROW((void)Dividend::fromMap(
        Json::parse(R"({"dividend_type":"cashDividend","status":"Pending"})")));
    const auto dividend = Dividend::fromMap(Json::parse(
        R"({"dividend_type":"PurchaseRight","status":"Pending","ratio":2,"net_value":1000,"final_shares":null})"));
    EXPECT_DOUBLE_EQ(dividend.ratio, 2.0);
    EXPECT_FALSE(dividend.finalShares);
    // With no final shares the amount is zero in its one-decimal form, even though net_value is
    // 1000.
    EXPECT_EQ(dividend.finalAmount(), QStringLiteral("0,0"));
}

} // namespace
} // namespace tovra::deposit_withdraw
