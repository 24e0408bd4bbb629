/*
 * Checks how the savings records are built from JSON and what they then show: accounts, contracts,
 * the combined profile, transactions, the registration body, the daily window and the account
 * capacity. Most tests take a valid JSON value, change or erase one field in a copy, and check
 * whether the reader falls back to a neutral value or throws. The window tests differ: they set a
 * fake clock, a foreign local zone and a process-wide clock correction, which has to be put back
 * to zero afterwards.
 */
#include "features/saving_product/data/sv_product_firebase_service.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_profile.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::saving_product {
namespace {

using Json = nlohmann::ordered_json;

// Returns a fresh, complete contract on each call, so a test can break one field without touching
// another's data. The two rates are strings on purpose, because the reader refuses a numeric
// interest rate.
Json contractJson()
{
    return {{"id", "abc"},
            {"savings_amount", 10000000},
            {"status", "Activate"},
            {"contract_code", "MV2M01"},
            {"transaction_date", "2024-01-01T03:00:00.000Z"},
            {"maturity_date", "2024-03-01T03:00:00.000Z"},
            {"savings_plan", {{"interest_rate", "0.065"}, {"penalty_rate", "0.001"}}},
            {"settlement_type", "RenewPrincipal"}};
}

TEST(SavingRecords, FlexibleAccountReadsDefaultsAndShowsItsFigures)
{
    // The doubled braces around the transaction make a list holding one object. The map has no id,
    // and the account still reads.
    const Json map = {
        {"status", "Activate"},
        {"savings_type", "Normal"},
        {"interest_amount", 1234567},
        {"created_at", "2024-01-01T00:00:00Z"},
        {"transactions", {{{"status", "Completed"}, {"amount", 1500}, {"after", 2000000}}}}};
    const SvProductProfile profile = SvProductProfile::fromJson(map);
    EXPECT_EQ(profile.interestAmountToString(), QStringLiteral("1.234.567đ"));
    EXPECT_EQ(profile.interestToday(), QStringLiteral("1.500đ"));
    EXPECT_EQ(profile.transactions.front().after, 2000000);

    // A dash stands for a figure that was never set. Setting the interest to 1 turns the dash into
    // "1đ", so even the smallest amount is shown.
    SvProductProfile empty;
    EXPECT_EQ(empty.interestAmountToString(), QStringLiteral("-"));
    EXPECT_EQ(empty.interestToday(), QStringLiteral("-"));
    empty.interestAmount = 1;
    EXPECT_EQ(empty.interestAmountToString(), QStringLiteral("1đ"));

    // Unknown words are tolerated and become none, whereas leaving the key out altogether throws,
    // as the loop below checks.
    Json unknown = map;
    unknown["status"] = "Paused";
    unknown["savings_type"] = "Other";
    EXPECT_EQ(SvProductProfile::fromJson(unknown).status, SvProductStatus::none);
    EXPECT_EQ(SvProductProfile::fromJson(unknown).savingsType, SavingType::none);
    for (const char *required : {"status", "savings_type", "created_at"}) {
        // Starts from the full map on each pass, so exactly one key is absent at a time and the
        // streamed name tells which one failed.
        Json missing = map;
        missing.erase(required);
        EXPECT_ANY_THROW((void)SvProductProfile::fromJson(missing)) << required;
    }
}

TEST(SavingRecords, ContractReadsItsTypesStrictly)
{
    const SavingFixedProfile profile = SavingFixedProfile::fromJson(contractJson());
    EXPECT_EQ(profile.settlementType, SvRenew::RenewPrincipal);
    // From 1 January to 1 March 2024 is 31 + 29 = 60 days, 2024 being a leap year. The JSON plan
    // holds no term of its own, yet its termDays is 60 too.
    EXPECT_EQ(profile.savingsPlan.termDays, 60);
    EXPECT_EQ(profile.amplitudeDays(), 60);

    // Matching is case-sensitive: "renewtotal" is not taken for RenewTotal but falls back to
    // NoRenew, and the unknown status falls back to none.
    Json lower = contractJson();
    lower["settlement_type"] = "renewtotal";
    lower["status"] = "Closed";
    EXPECT_EQ(SavingFixedProfile::fromJson(lower).settlementType, SvRenew::NoRenew);
    EXPECT_EQ(SavingFixedProfile::fromJson(lower).status, SvProductStatus::none);

    // The same rate given as a JSON number throws, unlike an unknown word, so a change of type on
    // the server is noticed instead of being read as some other rate.
    Json numberRate = contractJson();
    numberRate["savings_plan"]["interest_rate"] = 0.065;
    EXPECT_ANY_THROW((void)SavingFixedProfile::fromJson(numberRate));
    Json badDate = contractJson();
    badDate["maturity_date"] = "01/03/2024";
    EXPECT_ANY_THROW((void)SavingFixedProfile::fromJson(badDate));
}

TEST(SavingRecords, ProfileTakesTheFirstFlexibleAccountAndEveryContract)
{
    const Json flexi = {{"id", "f1"},
                        {"status", "Deactivate"},
                        {"savings_type", "Normal"},
                        {"created_at", "2024-01-01T00:00:00Z"}};
    // Both flexible accounts sit under "1D" and differ only by id, which shows that the first in
    // the list wins. The two contracts under "2M" are identical, and both are kept: nothing is
    // merged by id.
    Json second = flexi;
    second["id"] = "f2";
    const SavingProfileV2 profile = SavingProfileV2::fromJson(
        {{"list_account", {{"1D", {flexi, second}}, {"2M", {contractJson(), contractJson()}}}}});
    EXPECT_EQ(profile.flexiAccount->id, QStringLiteral("f1"));
    EXPECT_EQ(profile.fixedContracts.size(), 2);

    // An empty account list is a valid answer and means the user is not registered; an answer
    // without the list is an error.
    EXPECT_TRUE(SavingProfileV2::fromJson({{"list_account", Json::object()}}).isUnRegister());
    EXPECT_ANY_THROW((void)SavingProfileV2::fromJson(Json::object()));
    // One unreadable contract fails the whole profile; it is not skipped, so a contract cannot
    // silently vanish from the list.
    Json broken = contractJson();
    broken.erase("contract_code");
    EXPECT_ANY_THROW((void)SavingProfileV2::fromJson({{"list_account", {{"2M", {broken}}}}}));
}

TEST(SavingRecords, FixedTransactionKindIsRequiredAndColoursItsTag)
{
    Json map = {{"id", "t1"},
                {"transaction_type", "SavingsWithdraw"},
                {"status", "Completed"},
                {"updated_at", "2024-01-01T00:00:00Z"},
                {"created_at", "2024-01-01T00:00:00Z"},
                {"user_id", "u1"}};
    const SavingFixedTransaction withdraw = SavingFixedTransaction::fromJson(map);
    EXPECT_EQ(withdraw.titleBgColor(), QColor(QStringLiteral("#FFE4E4")));
    // The kind stays a withdrawal and only the status changes, so the different colour comes from
    // the status.
    map["status"] = "Pending";
    EXPECT_EQ(SavingFixedTransaction::fromJson(map).titleBgColor(),
              QColor(QStringLiteral("#FDF5E7")));
    // An unknown kind throws here, where an unknown account status would have become none.
    map["transaction_type"] = "SavingsTransfer";
    EXPECT_ANY_THROW((void)SavingFixedTransaction::fromJson(map));
}

TEST(SavingRecords, RegistrationBodyKeepsItsKeyOrder)
{
    // The expected text is compared byte for byte, so reordering the keys in toBody fails the
    // test. The request id is left unset and has no key in the body.
    const SavingFixedRequest request{QStringLiteral("FixedTerm"), QStringLiteral("plan_2m"),
                                     QStringLiteral("RenewPrincipal"), 20000000};
    EXPECT_EQ(
        request.toBody().dump(),
        R"({"savings_type":"FixedTerm","plan_id":"plan_2m","settlement_type":"RenewPrincipal","savings_amount":20000000})");
}

// The window is Vietnam's, on the clock the time server corrected, wherever the computer is.
TEST(SavingRecords, TheWindowIsJudgedInCorrectedVietnamTime)
{
    // Puts the process in a zone far from Vietnam, so code that compared the window with the
    // computer's local time would fail the first case.
    const test::LocalZone newYork("America/New_York");
    const SvProductTimeChecking window = SvProductFirebaseServiceImpl::timeCheckingFrom(
        {{"start_time", "08:45"}, {"end_time", "15:30"}});
    const QTimeZone vietnam(7 * 3600);
    const struct
    {
        QTime deviceInVietnam;
        qint64 correctionMs;
        bool open;
    } cases[] = {
        {QTime(10, 5), 0, true},              // 22:05 the evening before in New York
        {QTime(8, 5), 2 * 3'600'000, true},   // a device two hours slow
        {QTime(10, 5), 6 * 3'600'000, false}, // corrected, it is 16:05 in Vietnam
        {QTime(16, 0), 0, false},
    };
    for (const auto &c : cases) {
        // The fake clock holds the uncorrected device time. The correction is added on top through
        // Config, as in 08:05 + 2 h = 10:05, which is inside the window.
        const test::FakeClock clock(
            QDateTime(QDate(2026, 12, 16), c.deviceInVietnam, vietnam).toMSecsSinceEpoch());
        Config::setTimeOffset(c.correctionMs);
        EXPECT_EQ(window.timeValid(), c.open)
            << c.deviceInVietnam.toString().toStdString() << " +" << c.correctionMs;
    }
    // The correction is static state shared by the whole process; left at six hours or any other
    // value, it would shift the time seen by later tests.
    Config::setTimeOffset(0);
}

TEST(SavingRecords, DocumentsGiveTheWindowAndTheCapacity)
{
    const SvProductTimeChecking window = SvProductFirebaseServiceImpl::timeCheckingFrom(
        {{"start_time", "08:45"}, {"end_time", "15:30"}});
    const QDate day(2026, 12, 16);
    const auto at = [&day](int h, int m, int s) { return QDateTime(day, QTime(h, m, s)); };
    // Both ends are excluded: 08:45:00 is still closed and 08:45:01 is open, while 15:29:59 is
    // open and 15:30:00 is closed.
    EXPECT_FALSE(window.timeValidAt(at(8, 45, 0)));
    EXPECT_TRUE(window.timeValidAt(at(8, 45, 1)));
    EXPECT_TRUE(window.timeValidAt(at(15, 29, 59)));
    EXPECT_FALSE(window.timeValidAt(at(15, 30, 0)));
    // A window needs both ends, each in a readable form; a missing end or "8h45" throws and gives
    // no half-set window.
    EXPECT_ANY_THROW(
        (void)SvProductFirebaseServiceImpl::timeCheckingFrom({{"start_time", "08:45"}}));
    EXPECT_ANY_THROW((void)SvProductFirebaseServiceImpl::timeCheckingFrom(
        {{"start_time", "8h45"}, {"end_time", "15:30"}}));

    // Without any figures new accounts are accepted. With both figures the limit itself counts as
    // full: 10 accounts of 10 leaves no room.
    EXPECT_TRUE(SvProductFirebaseServiceImpl::accountFrom(Json::object()).acceptsNewAccounts());
    EXPECT_FALSE(
        SvProductFirebaseServiceImpl::accountFrom({{"max_account", 10}, {"number_account", 10}})
            .acceptsNewAccounts());
}

} // namespace
} // namespace tovra::saving_product
