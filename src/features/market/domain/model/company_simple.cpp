/*
 * Builds company rows and covered-warrant terms from two JSON shapes: backend maps and stored
 * company documents. Backend rows may carry close prices and warrant terms and have their text
 * colour computed from the background, while documents bring their own text colour and have
 * neither prices nor terms. Colours pass through strictColor, so a malformed one throws instead of
 * being replaced. CWDetail mixes required fields, which throw, with lenient numbers, which fall
 * back to 0.
 */
#include "features/market/domain/model/company_simple.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/market_json.h"
#include "shared/text/color_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

namespace tovra::market {

namespace {

constexpr QRgb kYellow = palette::kYellow;
constexpr QRgb kBlueAccent = palette::kBlueAccent;

/// Absent or null gives `fallback`; otherwise the text must be hexadecimal digits.
QColor strictColor(const nlohmann::ordered_json &map, const char *key, QRgb fallback)
{
    // Absence is settled before parsing, so the fallback never hides a text that is present but
    // malformed.
    const auto text = json::optionalString(map, key);
    if (!text)
        return QColor::fromRgba(fallback);
    const auto color = hexColor(*text);
    if (!color)
        throw json::JsonFormatError(std::string("\"") + key + "\": not a hexadecimal colour");
    return *color;
}

} // namespace

CWDetail CWDetail::fromJson(const nlohmann::ordered_json &map)
{
    // Used for dates and quantities that may be missing; such a field becomes 0.
    const auto lenient = [&map](const char *key) {
        const auto it = map.find(key);
        return it == map.end() ? 0 : tolerantInt(*it);
    };
    CWDetail detail;
    // Some fields below are read and thrown away: the call still rejects a warrant that lacks them
    // or has them mistyped.
    detail.issuer = json::requireString(map, "issuer");
    (void)json::requireString(map, "issuer_name");
    (void)json::requireString(map, "underlying_type");
    detail.underlyingAsset = json::requireString(map, "underlying_asset");
    detail.conversionRatio = json::requireString(map, "conversion_ratio");
    (void)json::requireInt(map, "period");
    // A date of 0 therefore means that none was given.
    detail.expiryDate = lenient("expiry_date");
    detail.lastTradingDate = lenient("last_trading_date");
    (void)lenient("first_trading_date");
    (void)lenient("listed_quantity");
    const auto strike = map.find("strike_price");
    detail.strikePrice = strike == map.end() ? 0 : tolerantDouble(*strike);
    return detail;
}

double CWDetail::ratio() const
{
    // "5:1" splits into "5" and "1" and gives 5. "5" has a single piece and gives 0, so a caller
    // that divides by the ratio must check for 0 first.
    const QStringList pieces = conversionRatio.split(QLatin1Char(':'));
    if (pieces.size() < 2)
        return 0;
    bool ok = false;
    const double value = pieces.front().toDouble(&ok);
    // A first piece that is not a number, as in "x:1", gives 0 too.
    return ok ? value : 0;
}

CompanySimple CompanySimple::fromBE(const nlohmann::ordered_json &map)
{
    CompanySimple company;
    if (const auto *prices = json::optionalArray(map, "close_price"))
        for (const auto &point : *prices) {
            // One entry that is not a map rejects the whole company, not just that point.
            if (!point.is_object())
                throw json::JsonFormatError("\"close_price\": expected maps");
            company.closePrice.append(ClosePrice::fromJsonBE(point));
        }
    const auto background = map.find("background_color");
    std::optional<QColor> lenient;
    // The type is checked before get, which would throw the JSON library's own error for a value
    // that is not a text.
    if (background != map.end() && background->is_string())
        lenient = hexColor(QString::fromStdString(background->get<std::string>()));
    const QColor shade = lenient.value_or(QColor::fromRgba(kBlueAccent));
    // The same dark-or-red rule as in StockProfile::fromJson, so a brand has matching text in
    // lists and on its detail page.
    company.textColor = color_helper::isDark(shade) || color_helper::isRedColor(shade)
                            ? QColor::fromRgba(palette::kWhite)
                            : QColor::fromRgba(palette::kBlack);
    company.backgroundColor = strictColor(map, "background_color", kYellow);
    company.name = json::optionalString(map, "name").value_or(QString());
    company.symbol = json::optionalString(map, "symbol").value_or(QString());
    // Without terms cwDetail stays none; terms that are present must read completely, or the error
    // passes on to the caller.
    if (const auto *terms = json::optionalObject(map, "cw_detail"))
        company.cwDetail = CWDetail::fromJson(*terms);
    return company;
}

// The name is under "company_name" here, not "name" as in fromBE. Missing texts become empty, so
// the caller has to check the symbol if it needs one.
CompanySimple CompanySimple::fromSnapshot(const nlohmann::ordered_json &fields)
{
    CompanySimple company;
    company.backgroundColor = strictColor(fields, "background_color", kYellow);
    company.textColor = strictColor(fields, "color", palette::kWhite);
    company.name = json::optionalString(fields, "company_name").value_or(QString());
    company.symbol = json::optionalString(fields, "symbol").value_or(QString());
    return company;
}

} // namespace tovra::market
