/*
 * Builds bank and account records from JSON objects and masks account numbers for display. Both
 * parsers reject a non-object first and then read key by key into a fresh record, so a throw
 * leaves no half-filled result behind. The short bank names are read but not stored; that read
 * only makes a mistyped value fail the parse.
 */
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

// "0123456789" gives "****6789". A number of four characters or fewer follows the stars whole, so
// "123" gives "****123" and an empty number gives just "****".
QString AccountBackend::hideAccountNumber() const
{
    return QStringLiteral("****") + (number.size() > 4 ? number.right(4) : number);
}

AccountBackend AccountBackend::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("an account is not an object");
    AccountBackend account;
    account.id = json::optionalInt(map, "id").value_or(0);
    account.bankName = json::optionalString(map, "bank_name").value_or(QString());
    (void)json::optionalString(map, "bank_short_name");
    account.bankLongName = json::optionalString(map, "bank_long_name").value_or(QString());
    account.bankLogo = json::optionalString(map, "bank_logo").value_or(QString());
    account.name = json::optionalString(map, "name").value_or(QString());
    account.number = json::optionalString(map, "number").value_or(QString());
    account.priority = json::optionalBool(map, "priority").value_or(false);
    return account;
}

BankBackend BankBackend::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a bank is not an object");
    BankBackend bank;
    bank.id = json::optionalInt(map, "id").value_or(0);
    bank.name = json::optionalString(map, "name").value_or(QString());
    (void)json::optionalString(map, "short_name");
    bank.longName = json::optionalString(map, "long_name").value_or(QString());
    bank.logo = json::optionalString(map, "logo").value_or(QString());
    bank.priority = json::optionalBool(map, "priority").value_or(false);
    return bank;
}

} // namespace tovra::deposit_withdraw
