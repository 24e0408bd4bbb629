/*
 * Reads corporate actions on a stock from JSON and works out the amounts, ratios and statuses a
 * screen shows for them. fromMap builds a Dividend; the other methods only read it, and copyWith
 * answers with a changed copy. Two things steer the results: dividendType picks between cash and
 * shares, and the presence of finalShares marks a purchase right as registered. The current time
 * is passed in, so a status depends only on the record and the clock given.
 */
#include "features/deposit_withdraw/domain/dw_dividend_records.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/deposit_withdraw/domain/dw_json_parts.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::deposit_withdraw {

QString dividendTypeName(DividendType type)
{
    // There is no default case, so a compiler with switch warnings on can point out a type added
    // to the enum but not here. A value outside the enum falls through to the empty text.
    switch (type) {
    case DividendType::CashDividend:
        return i18n(QStringLiteral("dw_dividend_cash"));
    case DividendType::StockDividend:
        return i18n(QStringLiteral("dw_dividend_stock"));
    case DividendType::StockReward:
        return i18n(QStringLiteral("dw_dividend_bonus"));
    case DividendType::PurchaseRight:
        return i18n(QStringLiteral("dw_dividend_rights"));
    }
    return {};
}

QString Dividend::finalAmount() const
{
    switch (dividendType) {
    case DividendType::CashDividend:
        return text_helper::formatDong(netValue);
    case DividendType::PurchaseRight:
        // A right not yet registered has no finalShares and shows as 0 shares.
        return buysell::BuySellUtil::roundShareFormat(finalShares.value_or(0));
    // Stock dividends and stock rewards both land here: their share count comes with the record
    // and needs no registration.
    default:
        return buysell::BuySellUtil::roundShareFormat(dividendShares);
    }
}

QString Dividend::ratioMsg() const
{
    if (dividendType != DividendType::CashDividend)
        return QStringLiteral("1:") + text_helper::formatDoubleDividend(ratio);
    // The par value is widened to double before the product, so the fraction survives: 1000 x
    // 0.0125 gives 12.5, which stays below the rounding limit and is passed on unrounded.
    double perShare = double(parValue) * ratio;
    // The product of a par value and a ratio lands a hair above a whole đồng (10000 x 0.14),
    // and the ceiling taken from 1,000 up would then show one đồng more.
    if (std::abs(perShare) >= 1000)
        perShare = std::round(perShare);
    return text_helper::compactLongText(perShare) + i18n(QStringLiteral("dw_per_share"));
}

Dividend Dividend::copyWith(std::optional<double> newFinalShares) const
{
    // An empty argument means "keep the old value", so this method can set or replace finalShares
    // but cannot clear it.
    Dividend copy = *this;
    if (newFinalShares)
        copy.finalShares = newFinalShares;
    return copy;
}

QString Dividend::statusValue(const QDateTime &vnNow) const
{
    // Completed is tested first, so a finished record reads as received even when its registration
    // window has passed.
    if (status == DividendStatus::Completed)
        return QStringLiteral("received");
    // Only a right without finalShares goes on to the registration states. The test is for
    // presence, not size: a stored 0 also counts as registered.
    if (dividendType != DividendType::PurchaseRight || finalShares)
        return QStringLiteral("pending");
    // The end itself still counts as open: with reservedTo at 10:00, the answer at 10:00 is
    // registration_pending and one second later registration_expiration. Without reservedTo the
    // registration never expires.
    if (reservedTo && vnNow > *reservedTo)
        return QStringLiteral("registration_expiration");
    return QStringLiteral("registration_pending");
}

DividendTone Dividend::statusTone(const QDateTime &vnNow) const
{
    if (status == DividendStatus::Completed)
        return DividendTone::done;
    // The check for reservedTo comes first and guards the dereference; without an end date the
    // tone is waiting.
    return reservedTo && vnNow > *reservedTo ? DividendTone::expired : DividendTone::waiting;
}

bool Dividend::isAllowToRegisterShares(const QDateTime &deviceNow) const
{
    // Both ends are exclusive and both must be present, so a right lacking either date cannot be
    // registered.
    return dividendType == DividendType::PurchaseRight && !finalShares && reservedFrom &&
           *reservedFrom < deviceNow && reservedTo && *reservedTo > deviceNow;
}

Dividend Dividend::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a dividend is not an object");
    const auto text = [&](const char *key) {
        return json::optionalString(map, key).value_or(QString());
    };
    Dividend dividend;
    dividend.id = text("id");
    dividend.userId = text("user_id");
    // The type has no fallback: a missing or unknown name fails the whole record, since the type
    // decides which amount is shown.
    dividend.dividendType = enumFromString<DividendType>(json::requireString(map, "dividend_type"));
    dividend.description = text("description");
    dividend.stockSymbol = text("stock_symbol");
    dividend.ratio = json::optionalNum(map, "ratio").value_or(0);
    dividend.parValue = json::optionalInt(map, "par_value").value_or(0);
    // Kept optional, as are final_shares and price, so that an absent value stays distinct from 0;
    // statusValue and isAllowToRegisterShares rely on this for final_shares.
    dividend.tax = json::optionalNum(map, "tax");
    dividend.sharesHeld = json::optionalNum(map, "shares_held").value_or(0);
    dividend.dividendShares = json::optionalNum(map, "dividend_shares").value_or(0);
    dividend.finalShares = json::optionalNum(map, "final_shares");
    dividend.netValue = json::optionalInt(map, "net_value").value_or(0);
    dividend.price = json::optionalInt(map, "price");
    dividend.status = enumFromString<DividendStatus>(json::requireString(map, "status"));
    dividend.declarationDate = dwOptionalDate(map, "declaration_date");
    dividend.exDividendDate = dwOptionalDate(map, "ex_dividend_date");
    dividend.dateOfRecord = dwOptionalDate(map, "date_of_record");
    dividend.paymentDate = dwOptionalDate(map, "payment_date");
    dividend.createdAt = dwOptionalDate(map, "created_at");
    dividend.updatedAt = dwOptionalDate(map, "updated_at");
    dividend.reservedFrom = dwOptionalDate(map, "reserved_from");
    dividend.reservedTo = dwOptionalDate(map, "reserved_to");
    return dividend;
}

} // namespace tovra::deposit_withdraw
