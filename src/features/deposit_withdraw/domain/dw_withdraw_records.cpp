/*
 * Reads withdrawal orders and pages of them from JSON, and supplies the status text and masked
 * account number for display. A page is read through WithdrawDetail::fromJson item by item, so one
 * bad order fails the whole page. Most fields fall back to 0 or an empty text, while the status
 * and the two record dates must be there.
 */
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/deposit_withdraw/domain/dw_json_parts.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

namespace {

// Only the presence of a text is required. One that cannot be parsed as a date still gives an
// empty optional, so callers must test createdAt and updatedAt before using them.
std::optional<QDateTime> requiredDate(const nlohmann::ordered_json &map, const char *key)
{
    return time_helper::tryParseDate(json::requireString(map, key));
}

} // namespace

QString withdrawStatusText(WithdrawStatus status)
{
    switch (status) {
    case WithdrawStatus::pending:
        return i18n(QStringLiteral("dw_status_pending"));
    case WithdrawStatus::processing:
        return i18n(QStringLiteral("order_status_processing"));
    case WithdrawStatus::cancel:
        return i18n(QStringLiteral("dw_status_cancelled"));
    case WithdrawStatus::success:
        return i18n(QStringLiteral("dw_status_success"));
    case WithdrawStatus::failed:
        return i18n(QStringLiteral("dw_status_failed"));
    }
    // Reached only by a value outside the enum, since each named status returns above.
    return {};
}

QString WithdrawDetail::hideAccountNumber() const
{
    // The stars are a fixed six and do not reveal the length: "0123456789" gives "******6789". A
    // number of four characters or fewer follows the stars whole.
    return QStringLiteral("******") +
           (accountNumber.size() > 4 ? accountNumber.right(4) : accountNumber);
}

WithdrawDetail WithdrawDetail::copyWith(std::optional<WithdrawStatus> newStatus) const
{
    WithdrawDetail copy = *this;
    // An empty argument keeps the current status.
    if (newStatus)
        copy.status = *newStatus;
    return copy;
}

WithdrawDetail WithdrawDetail::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a withdrawal order is not an object");
    WithdrawDetail order;
    order.id = json::optionalInt(map, "id").value_or(0);
    order.accountId = json::optionalInt(map, "account_id").value_or(0);
    order.accountName = dwTextOr(map, "account_name");
    order.accountNumber = dwTextOr(map, "account_number");
    order.bankName = dwTextOr(map, "bank_name");
    order.txCode = dwTextOr(map, "tx_code");
    order.txTime = dwOptionalDate(map, "tx_time");
    order.amount = json::optionalInt(map, "amount").value_or(0);
    order.fee = json::optionalInt(map, "fee").value_or(0);
    order.total = json::optionalInt(map, "total").value_or(0);
    // A status name this program does not know, say "on_hold", reads as processing, so a new name
    // does not break the list. A missing status still throws.
    order.status = enumFromString<WithdrawStatus>(json::requireString(map, "status"),
                                                  WithdrawStatus::processing);
    order.statusLog = dwTextOr(map, "status_log");
    order.userId = dwTextOr(map, "user_id");
    order.createdAt = requiredDate(map, "created_at");
    order.updatedAt = requiredDate(map, "updated_at");
    return order;
}

WithdrawalOrdersResponse WithdrawalOrdersResponse::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a withdrawal page is not an object");
    WithdrawalOrdersResponse page;
    // The total is taken from the answer and not counted from the items, so the two may differ.
    page.total = json::optionalInt(map, "total").value_or(0);
    // Without an "items" list the page simply stays empty.
    if (const auto *items = json::optionalArray(map, "items"))
        dwForEachItem(*items, [&](const nlohmann::ordered_json &item) {
            page.items.push_back(WithdrawDetail::fromJson(item));
        });
    return page;
}

} // namespace tovra::deposit_withdraw
