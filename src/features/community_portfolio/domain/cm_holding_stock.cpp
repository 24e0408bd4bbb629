/*
 * Parses holdings, replacing absent company details with defaults so that a position can still be
 * shown and grouped. The list parser runs the single-item parser over the answer, and colours go
 * through one strict helper.
 */
#include "features/community_portfolio/domain/cm_holding_stock.h"

#include "core/json/json_reader.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

namespace tovra::community_portfolio {

namespace {

constexpr QRgb kCmDefaultHoldingColor = palette::kPrimary;

/// Six hexadecimal digits of RGB, made opaque; anything else (an empty text too, which would
/// read as a transparent colour) is the default.
QColor cmHoldingColor(const QString &text)
{
    // "2F8BCB" becomes "FF2F8BCB", read as 0xFF2F8BCB. `toUInt` clears `ok` on a character that is
    // not hexadecimal; with "FF" in front, a leading sign or space in the text fails too.
    bool ok = text.size() == 6;
    const uint value = ok ? QString(QStringLiteral("FF") + text).toUInt(&ok, 16) : 0;
    return QColor::fromRgba(ok ? QRgb(value) : kCmDefaultHoldingColor);
}

} // namespace

CmHoldingStock CmHoldingStock::fromJson(const json::Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a holding is not an object");
    CmHoldingStock holding;
    holding.stockSymbol = json::optionalString(map, "stock_symbol").value_or(QString());
    holding.percentage = json::optionalNum(map, "percentage").value_or(0);
    // Static, so the reference below stays valid; an absent "stock_info" then reads as an empty
    // object and each field takes its own default.
    static const json::Json kNoInfo = json::Json::object();
    const json::Json *found = json::optionalObject(map, "stock_info");
    const json::Json &info = found ? *found : kNoInfo;
    holding.companyName = json::optionalString(info, "company_name").value_or(QString());
    holding.superSector = json::optionalString(info, "super_sector").value_or(QString());
    // The backend's own name for the rest: holdings are grouped by it.
    if (holding.superSector.isEmpty())
        holding.superSector = QStringLiteral("Khác");
    const auto color = json::optionalString(info, "color");
    // An absent colour takes the default directly; a present one is checked by `cmHoldingColor`.
    holding.color = color ? cmHoldingColor(*color) : QColor::fromRgba(kCmDefaultHoldingColor);
    // A type text that matches no enumerator counts as a plain stock.
    holding.type = enumOrNullFromString<market::StockType>(
                       json::optionalString(info, "type").value_or(QString()))
                       .value_or(market::StockType::stock);
    return holding;
}

QList<CmHoldingStock> CmHoldingStock::listFromJson(const json::Json &data)
{
    // Null means no holdings and gives an empty list, not an error.
    if (data.is_null())
        return {};
    return json::readList<CmHoldingStock>(data, &CmHoldingStock::fromJson);
}

} // namespace tovra::community_portfolio
