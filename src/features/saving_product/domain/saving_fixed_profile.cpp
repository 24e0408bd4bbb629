/*
 * Reads fixed-term contracts, their plan terms and their transactions from JSON, and derives the
 * day counts, interest and display values from them. A contract is parsed together with its nested
 * plan; its figures are then computed on each call from the stored dates, amount and rates, so
 * those that depend on the clock move on by themselves. Interest goes through SavingHelper, which
 * takes rates in percent, while the records hold fractions as text. The registration request goes
 * the other way, from struct to JSON.
 */
#include "features/saving_product/domain/saving_fixed_profile.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/saving_product/domain/saving_helper.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::saving_product {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kDayMs = 86'400'000;

// SavingHelper divides by 100 itself, so it must get the percent and not the fraction: "0.065"
// becomes 6.5.
double ratePercent(const QString &fraction)
{
    return text_helper::parseToDouble(fraction) * 100.0;
}

QDateTime requireDate(const Json &map, const char *key)
{
    return datetime_helper::parseDateTime(json::requireString(map, key));
}

int wholeDays(const QDateTime &from, const QDateTime &to)
{
    // Integer division drops the unfinished day: 47 hours count as 1. Working on epoch
    // milliseconds keeps the zones of the two dates out of the result.
    return int((to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / kDayMs);
}

const Json &requireObjectValue(const Json &map)
{
    // Checked before any key is read, so a record of another kind fails with this message.
    if (!map.is_object())
        throw json::JsonFormatError("savings record is not an object");
    return map;
}

} // namespace

double ShortSavingPlan::interestRateInt() const
{
    return ratePercent(interestRate);
}

double ShortSavingPlan::withdrawRateInt() const
{
    return ratePercent(penaltyRate);
}

ShortSavingPlan ShortSavingPlan::fromJson(const Json &map)
{
    requireObjectValue(map);
    ShortSavingPlan plan;
    plan.interestRate = json::optionalString(map, "interest_rate").value_or(QString());
    plan.penaltyRate = json::optionalString(map, "penalty_rate").value_or(QString());
    // A plan without "term_days" counts as 60 days, the same as the struct's default.
    plan.termDays = int(json::optionalInt(map, "term_days").value_or(60));
    return plan;
}

QString SavingFixedProfile::dayText(const QDateTime &date)
{
    // The zone is changed before formatting because the calendar day can differ: 18:00 UTC on 1
    // March is already 01:00 on 2 March in Vietnam.
    return date.toTimeZone(datetime_helper::locationVN()).toString(QStringLiteral("dd/MM/yyyy"));
}

int SavingFixedProfile::registeredDays() const
{
    // A start later than the current time gives 0 instead of a negative count. There is no upper
    // limit, so the count goes on after maturity.
    return std::max(0, wholeDays(transactionDate, datetime_helper::getVNTimeNow()));
}

int SavingFixedProfile::amplitudeDays() const
{
    return wholeDays(transactionDate, maturityDate);
}

int SavingFixedProfile::remainDay() const
{
    // Turns negative after maturity: a 60-day contract read on day 70 gives -10.
    return amplitudeDays() - registeredDays();
}

double SavingFixedProfile::percentage() const
{
    return double(registeredDays()) / double(amplitudeDays());
}

qint64 SavingFixedProfile::interestAmount() const
{
    // Uses the plan's term and not the span between the two dates, so this figure stays the same
    // whatever the clock says.
    return SavingHelper::instance().calcInterestValueByRate(savingsPlan.termDays, savingsAmount,
                                                            savingsPlan.interestRateInt());
}

qint64 SavingFixedProfile::withdrawInterestAmount() const
{
    // Counts only the full days held so far, so the result is 0 during the first 24 hours.
    return SavingHelper::instance().calcInterestValueByRate(registeredDays(), savingsAmount,
                                                            savingsPlan.withdrawRateInt());
}

QString SavingFixedProfile::interestRateStr() const
{
    return i18n(QStringLiteral("sv_rate_per_year"),
                {{QStringLiteral("rate"),
                  text_helper::compatDoubleText(savingsPlan.interestRateInt(), 1)}});
}

SavingFixedProfile SavingFixedProfile::fromJson(const Json &map)
{
    requireObjectValue(map);
    SavingFixedProfile profile;
    profile.id = json::requireString(map, "id");
    profile.savingsAmount = json::requireInt(map, "savings_amount");
    // An unknown status text becomes none, but a record without the key still throws.
    profile.status =
        enumFromString(json::requireString(map, "status"), std::optional(SvProductStatus::none));
    profile.contractCode = json::requireString(map, "contract_code");
    profile.transactionDate = requireDate(map, "transaction_date");
    profile.maturityDate = requireDate(map, "maturity_date");
    profile.savingsPlan = ShortSavingPlan::fromJson(json::requireObject(map, "savings_plan"));
    profile.settlementType = enumFromString(json::requireString(map, "settlement_type"),
                                            std::optional(SvRenew::NoRenew));
    return profile;
}

QColor SavingFixedTransaction::titleBgColor() const
{
    // Pending is tested first, so a pending withdrawal gets the pending colour and not the red
    // one. Among the others, expiries share green with deposits.
    if (status == SvProductTransactionStatus::Pending)
        return QColor::fromRgba(palette::kSavingPendingTag);
    return QColor::fromRgba(transactionType == SavingTransactionType::SavingsWithdraw
                                ? palette::kSavingRedTag
                                : palette::kSavingGreenTag);
}

// "created_at" and "user_id" are read only to reject a record without them; their values are
// dropped.
SavingFixedTransaction SavingFixedTransaction::fromJson(const Json &map)
{
    requireObjectValue(map);
    SavingFixedTransaction transaction;
    transaction.id = json::requireString(map, "id");
    transaction.transactionType =
        enumFromString<SavingTransactionType>(json::requireString(map, "transaction_type"));
    transaction.status = enumFromString(json::requireString(map, "status"),
                                        std::optional(SvProductTransactionStatus::none));
    transaction.before = json::optionalInt(map, "before").value_or(0);
    transaction.amount = json::optionalInt(map, "amount").value_or(0);
    transaction.after = json::optionalInt(map, "after").value_or(0);
    transaction.updatedAt = requireDate(map, "updated_at");
    transaction.data = json::optionalString(map, "data").value_or(QString());
    (void)requireDate(map, "created_at");
    (void)json::requireString(map, "user_id");
    return transaction;
}

Json SavingFixedRequest::toBody() const
{
    // ordered_json keeps insertion order, so the keys are written in the order assigned here.
    Json body = Json::object();
    body["savings_type"] = savingsType.toStdString();
    body["plan_id"] = planId.toStdString();
    body["settlement_type"] = settlementType.toStdString();
    body["savings_amount"] = savingsAmount;
    return body;
}

} // namespace tovra::saving_product
