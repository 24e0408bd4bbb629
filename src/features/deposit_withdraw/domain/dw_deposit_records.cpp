/*
 * Turns gateway and backend JSON into deposit records and gives each deposit status its translated
 * label. Every parser first insists on an object and then fills a fresh record key by key. Pages
 * and gateway orders run the item parser over their arrays, so an exception from one item ends the
 * whole parse. Reads cast to void are not stored; they are there so that a mistyped value still
 * fails.
 */
#include "features/deposit_withdraw/domain/dw_deposit_records.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/deposit_withdraw/domain/dw_json_parts.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

namespace {

// The second argument opens the error message: "a deposit page" gives "a deposit page is not an
// object".
void requireObjectValue(const nlohmann::ordered_json &map, const char *what)
{
    if (!map.is_object())
        throw json::JsonFormatError(std::string(what) + " is not an object");
}

} // namespace

Bank9Pay Bank9Pay::fromMap(const nlohmann::ordered_json &map)
{
    requireObjectValue(map, "a gateway bank");
    Bank9Pay bank;
    bank.id = dwTextOr(map, "id");
    bank.name = dwTextOr(map, "name");
    // JSON keys are matched with their case, and this object mixes lower-case and capitalised
    // ones, so the spelling must stay exactly as it is.
    bank.code = dwTextOr(map, "Code");
    bank.imageUrl = dwTextOr(map, "Image_url");
    bank.accountNo = dwTextOr(map, "Account_no");
    bank.accountName = dwTextOr(map, "Account_name");
    (void)dwTextOr(map, "Branch_name");
    return bank;
}

Deposit9Pay Deposit9Pay::fromJson(const nlohmann::ordered_json &map)
{
    requireObjectValue(map, "a gateway order");
    Deposit9Pay order;
    (void)dwTextOr(map, "request_id");
    (void)dwTextOr(map, "partner_id");
    (void)dwTextOr(map, "trans_id");
    // Only the requested amount is kept; "fee" and "amount" are read below and dropped.
    order.requestAmount = json::optionalInt(map, "request_amount").value_or(0);
    (void)json::optionalInt(map, "fee");
    (void)json::optionalInt(map, "amount");
    (void)dwTextOr(map, "content");
    order.transferCode = dwTextOr(map, "transfer_code");
    (void)dwTextOr(map, "redirect_url");
    // The one key a gateway order cannot do without: a missing or unparsable time throws. The
    // parsed value itself is not stored.
    if (!time_helper::tryParseDate(json::requireString(map, "trans_time")))
        throw json::JsonFormatError("\"trans_time\" is not a date-time");
    (void)dwTextOr(map, "type");
    // Without a "banks" array the order is still accepted and its bank list stays empty.
    if (const auto *banks = json::optionalArray(map, "banks"))
        dwForEachItem(*banks, [&](const nlohmann::ordered_json &item) {
            order.banks.push_back(Bank9Pay::fromMap(item));
        });
    (void)dwTextOr(map, "qr_code_url");
    (void)dwTextOr(map, "signature");
    return order;
}

QString depositStatusText(DepositStatus status)
{
    // There is no default branch, so the compiler can warn when a new status is added without a
    // label.
    switch (status) {
    case DepositStatus::pending:
        return i18n(QStringLiteral("dw_status_pending"));
    case DepositStatus::processing:
        return i18n(QStringLiteral("order_status_processing"));
    case DepositStatus::success:
        return i18n(QStringLiteral("dw_status_success"));
    case DepositStatus::cancel:
        return i18n(QStringLiteral("dw_status_cancelled"));
    case DepositStatus::failed:
        return i18n(QStringLiteral("dw_status_failed"));
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}

// An absent argument keeps the field, while a present one replaces it even when it is an empty
// string. copyWith(DepositStatus::cancel) changes the status alone, after which
// isOpenForCancelling() is false for the copy.
DepositDetail DepositDetail::copyWith(std::optional<DepositStatus> newStatus,
                                      std::optional<QString> newBankLongName,
                                      std::optional<QString> newBankLogoStoragePath) const
{
    DepositDetail copy = *this;
    if (newStatus)
        copy.status = *newStatus;
    // The parameter is this function's own copy, so its string can be moved out.
    if (newBankLongName)
        copy.bankLongName = std::move(*newBankLongName);
    if (newBankLogoStoragePath)
        copy.bankLogoStoragePath = std::move(*newBankLogoStoragePath);
    return copy;
}

DepositDetail DepositDetail::fromJson(const nlohmann::ordered_json &map)
{
    requireObjectValue(map, "a deposit order");
    DepositDetail order;
    order.id = json::optionalInt(map, "id").value_or(0);
    order.accountId = json::optionalInt(map, "account_id").value_or(0);
    order.accountName = dwTextOr(map, "account_name");
    order.accountNumber = dwTextOr(map, "account_number");
    order.bankName = dwTextOr(map, "bank_name");
    order.bankLongName = dwTextOr(map, "bank_long_name");
    order.bankLogoStoragePath = dwTextOr(map, "bank_logo");
    order.txCode = dwTextOr(map, "tx_code");
    order.txTime = dwOptionalDate(map, "tx_time");
    order.amount = json::optionalInt(map, "amount").value_or(0);
    order.fee = json::optionalInt(map, "fee").value_or(0);
    order.total = json::optionalInt(map, "total").value_or(0);
    // The only key a deposit order must have. The text is looked up in EnumNames<DepositStatus>:
    // "success" gives success, and a name missing from that table gives pending.
    order.status =
        enumFromString<DepositStatus>(json::requireString(map, "status"), DepositStatus::pending);
    order.statusLog = dwTextOr(map, "status_log");
    order.userId = dwTextOr(map, "user_id");
    order.createdAt = dwOptionalDate(map, "created_at");
    order.updatedAt = dwOptionalDate(map, "updated_at");
    return order;
}

DepositOrdersResponse DepositOrdersResponse::fromJson(const nlohmann::ordered_json &map)
{
    requireObjectValue(map, "a deposit page");
    DepositOrdersResponse page;
    // Taken from the response and not counted from the items, so it can differ from the number of
    // items on this page.
    page.total = json::optionalInt(map, "total").value_or(0);
    if (const auto *items = json::optionalArray(map, "items"))
        dwForEachItem(*items, [&](const nlohmann::ordered_json &item) {
            page.items.push_back(DepositDetail::fromJson(item));
        });
    return page;
}

} // namespace tovra::deposit_withdraw
