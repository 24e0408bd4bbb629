/*
 * Converts company details between JSON and structs, picks readable button colours and decides
 * when a cached detail is stale. CompanyDetail delegates to the profile and the statistic, and
 * CacheCompany wraps a detail with its fetch date and use counter. Reading is strict about the
 * symbol and value types but fills absent descriptive texts with a dash or an empty text. A cached
 * entry must pass isExpired before use, which also checks that both halves of the detail are
 * valid.
 */
#include "features/market/domain/model/company_detail.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "features/market/domain/model/market_json.h"
#include "shared/text/color_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace tovra::market {

namespace {

using Json = nlohmann::ordered_json;

constexpr QRgb kAccentBlue = palette::kBlueAccent;
constexpr QRgb kTradeBlue = palette::kPrimary;
constexpr qint64 kCacheLifetimeSeconds = 4 * 3600;
constexpr int kCacheUses = 3;

// The shared test for backgrounds that need white text; red counts even when it is not dark.
bool darkOrRed(const QColor &color)
{
    return color_helper::isDark(color) || color_helper::isRedColor(color);
}

// The quoted Z is literal text and converts nothing, so a time must be in UTC before it is
// formatted with this.
const QString kCacheDateFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");

} // namespace

std::optional<QColor> StockProfile::parseColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return hexColor(*text);
}

QString StockProfile::getHexFromColor(const QColor &color)
{
    // rgb() carries an opaque alpha byte; without the mask 27AE60 would come out as "ff27ae60".
    // The zero padding keeps blue at "0000ff" instead of "ff".
    return QStringLiteral("%1").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

StockProfile StockProfile::fromJson(const Json &map)
{
    const auto text = [&map](const char *key, const QString &missing) {
        return json::optionalString(map, key).value_or(missing);
    };
    // Fields shown as they are fall back to a dash. The company name falls back to an empty text
    // instead, because isValid tests it for emptiness and a dash would pass.
    const QString dash = QStringLiteral("-");
    StockProfile profile;
    profile.symbol = json::requireString(map, "symbol");
    profile.beta = text("beta", dash);
    profile.companyName = text("company_name", QString());
    profile.exchange = text("exchange", dash);
    profile.industryName = text("industry_name", QString());
    profile.description = text("description", QString());
    profile.ceo = text("ceo", dash);
    profile.sector = text("sector", dash);
    profile.superSector = text("super_sector", dash);
    profile.subsector = text("subsector", dash);
    // Both an absent colour and an unreadable one end as the accent blue, so a bad colour does not
    // reject the profile.
    profile.backgroundColor = parseColor(json::optionalString(map, "background_color"))
                                  .value_or(QColor::fromRgba(kAccentBlue));
    // Derived from the background; the "color" that toMap writes is not read back.
    profile.textColor = darkOrRed(profile.backgroundColor) ? QColor(Qt::white) : QColor(Qt::black);
    profile.website = text("website", QString());
    if (const auto *groups = json::optionalArray(map, "groups"))
        for (const auto &group : *groups) {
            // One entry that is not a text rejects the whole profile.
            if (!group.is_string())
                throw json::JsonFormatError("\"groups\": expected texts");
            profile.groups.append(QString::fromStdString(group.get<std::string>()));
        }
    return profile;
}

Json StockProfile::toMap() const
{
    // Starts as an explicit array so that a profile without groups writes [] and not null.
    Json groupTexts = Json::array();
    for (const auto &group : groups)
        groupTexts.push_back(group.toStdString());
    return {{"symbol", symbol.toStdString()},
            {"beta", beta.toStdString()},
            {"company_name", companyName.toStdString()},
            {"exchange", exchange.toStdString()},
            {"industry_name", industryName.toStdString()},
            {"description", description.toStdString()},
            {"ceo", ceo.toStdString()},
            {"sector", sector.toStdString()},
            {"super_sector", superSector.toStdString()},
            {"subsector", subsector.toStdString()},
            {"color", getHexFromColor(textColor).toStdString()},
            {"background_color", getHexFromColor(backgroundColor).toStdString()},
            {"website", website.toStdString()},
            {"groups", groupTexts}};
}

// Prefers the brand background, then a dark text colour, then the app's blue, so a pale brand does
// not give a pale button.
QColor StockProfile::getTradeButtonColor() const
{
    if (darkOrRed(backgroundColor))
        return backgroundColor;
    if (color_helper::isDark(textColor))
        return textColor;
    return QColor::fromRgba(kTradeBlue);
}

QColor StockProfile::getTradeButtonTitleColor() const
{
    // Judges the button's final colour, not the background, since the button may have taken the
    // text colour or the blue.
    if (darkOrRed(getTradeButtonColor()))
        return Qt::white;
    if (color_helper::isDark(backgroundColor))
        return backgroundColor;
    if (color_helper::isDark(textColor))
        return textColor;
    return Qt::black;
}

bool StockProfile::isValid() const
{
    return !symbol.isEmpty() && !companyName.isEmpty();
}

CompanyDetail CompanyDetail::fromJson(const Json &map, bool fromCache)
{
    // Both halves are required objects; the cache flag matters only to the statistic.
    return {StockProfile::fromJson(json::requireObject(map, "profile")),
            StockStatistic::fromJson(json::requireObject(map, "statistic"), fromCache)};
}

Json CompanyDetail::toMap() const
{
    return {{"profile", profile.toMap()}, {"statistic", statistic.toMap()}};
}

bool CompanyDetail::isValid() const
{
    return statistic.isValid() && profile.isValid();
}

CacheCompany CacheCompany::fromJson(const Json &map)
{
    CacheCompany entry;
    // Passes true because this map was written by toMap, not sent by the backend.
    entry.companyDetail = CompanyDetail::fromJson(json::requireObject(map, "company_detail"), true);
    if (const auto text = json::optionalString(map, "date")) {
        // An unparsable date is left as none, which isExpired treats as expired, so the entry is
        // not served on a guessed age.
        const QDateTime date = QDateTime::fromString(*text, Qt::ISODate);
        if (date.isValid())
            entry.date = date;
    }
    entry.counter = int(json::optionalInt(map, "counter").value_or(1));
    return entry;
}

Json CacheCompany::toMap() const
{
    const QDateTime written = date.value_or(clock().now());
    // Converted to UTC first to match the literal Z: 09:30 at UTC+7 is written as 02:30:00Z.
    // Milliseconds are dropped.
    return {{"company_detail", companyDetail.toMap()},
            {"date", written.toUTC().toString(kCacheDateFormat).toStdString()},
            {"counter", counter}};
}

bool CacheCompany::isExpired() const
{
    // Checked first because the age below dereferences the date. A counter of 2 passes, 3 does
    // not.
    if (counter >= kCacheUses || !date)
        return true;
    const qint64 ageMs = date->msecsTo(clock().now());
    // The limit is 14,400 s, or 14,400,000 ms: exactly that age is still fresh, one millisecond
    // more is expired.
    return ageMs > kCacheLifetimeSeconds * 1000 || !companyDetail.isValid();
}

} // namespace tovra::market
