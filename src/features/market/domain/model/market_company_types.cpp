/*
 * Reads industries and company groups from JSON maps, writes a group back to JSON, and derives an
 * industry's display values from its raw texts. The change rate stays stored as the text that was
 * received, and its short form, number and colour are worked out from that text on each call. Both
 * readers share textList for their symbols. CompaniesTop maps a list type to the stored list it
 * stands for.
 */
#include "features/market/domain/model/market_company_types.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/market_json.h"
#include "shared/config/config.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace tovra::market {

namespace {

// Gives an empty list when optionalArray finds no array. One entry that is not a text rejects the
// whole map instead of being skipped.
QStringList textList(const nlohmann::ordered_json &map, const char *key)
{
    QStringList texts;
    if (const auto *list = json::optionalArray(map, key))
        for (const auto &item : *list) {
            if (!item.is_string())
                throw json::JsonFormatError(std::string("\"") + key + "\": expected texts");
            texts.append(QString::fromStdString(item.get<std::string>()));
        }
    return texts;
}

} // namespace

Industry Industry::fromMap(const nlohmann::ordered_json &map)
{
    Industry industry;
    industry.icbCode = json::optionalString(map, "icb_code").value_or(QString());
    industry.icbName = json::optionalString(map, "icb_name").value_or(QString());
    industry.changeRate = json::optionalString(map, "change_rate").value_or(QString());
    industry.stocks = textList(map, "stocks");
    if (const auto level = map.find("level"); level != map.end())
        (void)tolerantInt(*level);
    return industry;
}

QString Industry::changeRateValue() const
{
    // Text after the first percent sign is cut: "+1.25% (3)" has it at index 5, so the left 6
    // characters, "+1.25%", remain.
    const auto percent = changeRate.indexOf(QLatin1Char('%'));
    return percent < 0 ? QString() : changeRate.left(percent + 1);
}

double Industry::changeRateDoubleValue() const
{
    const auto percent = changeRate.indexOf(QLatin1Char('%'));
    bool ok = false;
    // Without a percent sign the whole text is tried. "-0.8%" is cut to "-0.8" and gives -0.8; an
    // empty text fails the conversion and gives 0.
    const double value = (percent < 0 ? changeRate : changeRate.left(percent)).toDouble(&ok);
    return ok ? value : 0;
}

QColor Industry::colorChange() const
{
    // The leading character decides, not the number, so "1.2%" without a sign gets the reference
    // colour just as "0.00%" does.
    if (changeRate.startsWith(QLatin1Char('-')))
        return QColor::fromRgba(palette::kLoss);
    if (changeRate.startsWith(QLatin1Char('+')))
        return QColor::fromRgba(palette::kUp);
    return QColor::fromRgba(palette::kReference);
}

QString Industry::iconUrl() const
{
    const QString path = QStringLiteral("public/industries/") + icbCode + QStringLiteral(".png");
    // The slashes inside the path are encoded too, so the file's full path becomes one URL
    // segment: "public%2Findustries%2F" followed by the code and ".png".
    return Config::storageUrl() + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(path)) + QStringLiteral("?alt=media");
}

CompanySector CompanySector::fromMap(const nlohmann::ordered_json &map)
{
    CompanySector sector;
    sector.code = json::requireString(map, "code");
    sector.iconUrl = json::requireString(map, "icon_url");
    sector.title = json::requireString(map, "title");
    sector.bannerUrl = json::requireString(map, "banner_url");
    sector.stocks = textList(map, "stocks");
    return sector;
}

nlohmann::ordered_json CompanySector::toJson() const
{
    // Created as an array up front so that a group without stocks is written as [] and not as
    // null.
    nlohmann::ordered_json stockList = nlohmann::ordered_json::array();
    for (const QString &symbol : stocks)
        stockList.push_back(symbol.toStdString());
    // The keys match those fromMap reads, so a written group can be read back; change both
    // together.
    return {{"code", code.toStdString()},
            {"icon_url", iconUrl.toStdString()},
            {"title", title.toStdString()},
            {"banner_url", bannerUrl.toStdString()},
            {"stocks", stockList}};
}

// Returns a reference into this object, so writing through it changes the stored list, and it must
// not outlive the object.
QStringList &CompaniesTop::list(CompaniesTopType type)
{
    switch (type) {
    case CompaniesTopType::favorites:
        return favorites;
    case CompaniesTopType::five_sessions:
        return fiveSessions;
    case CompaniesTopType::gainers:
        return gainers;
    case CompaniesTopType::losers:
        return losers;
    case CompaniesTopType::volumes:
        break;
    }
    return volumes;
}

} // namespace tovra::market
