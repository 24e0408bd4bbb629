/*
 * Reads the flexible savings account and its interest payments from JSON, formats its interest for
 * display and tests whether a moment falls inside the daily window. The account reader parses its
 * transactions one by one and keeps them in the order received, which interestToday relies on.
 * Optional keys fall back to empty text or 0, while the keys the account cannot do without throw.
 */
#include "features/saving_product/domain/sv_product_profile.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::saving_product {

namespace {

using Json = nlohmann::ordered_json;

QDateTime readDate(const Json &map, const char *key, const QDateTime &fallback)
{
    // The fallback stands in only for an absent date; a text that is present always goes to the
    // parser.
    const std::optional<QString> text = json::optionalString(map, key);
    if (!text)
        return fallback;
    return datetime_helper::parseDateTime(*text);
}

} // namespace

SvProductTransaction SvProductTransaction::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("savings transaction is not an object");
    SvProductTransaction transaction;
    transaction.id = json::optionalString(map, "id").value_or(QString());
    transaction.userId = json::optionalString(map, "user_id").value_or(QString());
    transaction.status = enumFromString(json::requireString(map, "status"),
                                        std::optional(SvProductTransactionStatus::none));
    transaction.amount = json::optionalInt(map, "amount").value_or(0);
    transaction.savingsAccountId =
        json::optionalString(map, "savings_account_id").value_or(QString());
    // A payment without "updated_at" takes the moment of parsing, so reading the same record twice
    // can give two unequal transactions.
    transaction.updatedAt = readDate(map, "updated_at", clock().now());
    transaction.before = json::optionalInt(map, "before").value_or(0);
    transaction.after = json::optionalInt(map, "after").value_or(0);
    return transaction;
}

QString SvProductProfile::interestAmountToString() const
{
    // Zero and negative amounts both show as a dash.
    return interestAmount < 1 ? QStringLiteral("-") : text_helper::formatDong(interestAmount);
}

QString SvProductProfile::interestToday() const
{
    // Takes the first entry as it stands, without looking at its date or status.
    return transactions.isEmpty() ? QStringLiteral("-")
                                  : text_helper::formatDong(transactions.front().amount);
}

SvProductProfile SvProductProfile::copyWith(SvProductStatus newStatus) const
{
    SvProductProfile copy = *this;
    copy.status = newStatus;
    return copy;
}

SvProductProfile SvProductProfile::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("savings account is not an object");
    SvProductProfile profile;
    profile.id = json::optionalString(map, "id").value_or(QString());
    profile.interestAmount = json::optionalInt(map, "interest_amount").value_or(0);
    profile.savingsAmount = json::optionalInt(map, "savings_amount").value_or(0);
    profile.status =
        enumFromString(json::requireString(map, "status"), std::optional(SvProductStatus::none));
    profile.savingsType =
        enumFromString(json::requireString(map, "savings_type"), std::optional(SavingType::none));
    // One malformed transaction throws out of this loop, so the whole account fails to load; a
    // missing list just leaves it empty.
    if (const Json *transactions = json::optionalArray(map, "transactions"))
        for (const auto &item : *transactions)
            profile.transactions.append(SvProductTransaction::fromJson(item));
    profile.maxSavingsAmount = json::optionalInt(map, "max_savings_amount").value_or(0);
    // Kept as plain text, so a malformed date does not throw here, though a missing one does.
    profile.createdAt = json::requireString(map, "created_at");
    return profile;
}

bool SvProductTimeChecking::timeValid() const
{
    return timeValidAt(datetime_helper::getVNTimeNow());
}

bool SvProductTimeChecking::timeValidAt(const QDateTime &vietnamNow) const
{
    // Both ends are built from the day and zone of the given moment, so the window must open and
    // close on the same calendar day. With 08:00 to 17:00, exactly 08:00 is outside and one
    // millisecond later is inside.
    const QDateTime start(vietnamNow.date(), startTime, vietnamNow.timeZone());
    const QDateTime end(vietnamNow.date(), endTime, vietnamNow.timeZone());
    return vietnamNow > start && vietnamNow < end;
}

} // namespace tovra::saving_product
