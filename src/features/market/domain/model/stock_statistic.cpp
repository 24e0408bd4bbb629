/*
 * Turns the company statistics JSON into typed fields, writes them back in the cache form, and
 * builds the chart series shown per period. Parsing goes through small readers that differ in
 * strictness: some take a value of another JSON type as text, others reject it. Charts are a
 * separate step: each batch of close prices is thinned, completed and marked, then stored under
 * its period code. The 1D series depends on state set beforehand, namely the live flag and the
 * reference price, so both must be in place before prices are added.
 */
#include "features/market/domain/model/stock_statistic.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/market/domain/model/market_json.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/color_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QVariant>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tovra::market {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<QRgb, 8> kTopShareHolderPalette = palette::kBaseColors;
// Smallest spacing between kept points of a live 1D series, 300,000 ms; a 1D series that is not
// live is filtered by day instead.
constexpr qint64 kDayGapMs = 5 * 60 * 1000;
constexpr qint64 kPeriodGapMs = 30 * 60 * 1000;
constexpr int kMaxFundConstituents = 10;

/// The value's own text form (12.5 -> "12.5", "abc" -> "abc"); `missing` when absent or null.
QString anyText(const Json &map, const char *key, const QString &missing)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return missing;
    // Strings are taken as they are, since writing them as JSON would add quotes and escapes to
    // the text.
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(json::write(*it));
}

// Stricter than anyText: a number under such a key is an error rather than being turned into text.
QString strictTextOr(const Json &map, const char *key, const QString &missing)
{
    return json::optionalString(map, key).value_or(missing);
}

double lenientNumber(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() ? 0 : tolerantDouble(*it);
}

// Reads with a decimal point whatever the user's locale. Empty or unreadable text gives 0, so
// "12.5" is 12.5 but "12,5" is 0, and a price that cannot be read makes isValid false.
double textNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// A missing array gives an empty list, but one element that is not an object fails the whole read,
// so a list is not silently shortened.
template<class T> QList<T> readEachObject(const Json &map, const char *key, T (*read)(const Json &))
{
    QList<T> items;
    if (const auto *array = json::optionalArray(map, key))
        for (const auto &item : *array) {
            if (!item.is_object())
                throw json::JsonFormatError(std::string("\"") + key + "\": expected maps");
            items.append(read(item));
        }
    return items;
}

// The two sources use different date forms: toMap writes dd/MM/yyyy, so its output has to be read
// back with fromCache set.
QDateTime establishDate(const Json &map, bool fromCache)
{
    const QString text = json::requireString(map, "establish_date");
    try {
        return fromCache ? datetime_helper::parseDateTime(text, QStringLiteral("dd/MM/yyyy"))
                         : datetime_helper::parseDateTime(text);
    } catch (const std::invalid_argument &) {
        // Date errors are turned into the JSON error type, so callers of fromJson handle a bad
        // date like any other malformed field.
        throw json::JsonFormatError("\"establish_date\": not a date");
    }
}

Json holderMaps(const QList<ShareHolder> &holders)
{
    Json maps = Json::array();
    for (const auto &holder : holders)
        maps.push_back(holder.toMap());
    return maps;
}

} // namespace

ShareHolder ShareHolder::fromJson(const Json &map)
{
    ShareHolder holder;
    holder.name = strictTextOr(map, "name", QString());
    // Going through anyText accepts both a JSON number and the decimal text that toMap writes:
    // 0.25 and "0.25" both give 0.25. Missing or unreadable values give 0.
    holder.percentage = textNumber(anyText(map, "percentage", QString()));
    // A random colour stands in until getTopShareHolder assigns a fixed one to the leading
    // holders. Equality compares the colour too, so two reads of the same holder can differ.
    holder.color = color_helper::getRandomBaseColor();
    return holder;
}

Json ShareHolder::toMap() const
{
    // nlohmann builds an object from a braced list whose entries are all pairs starting with a
    // string, which is why no explicit object type is needed.
    return {{"name", name.toStdString()},
            {"percentage", text_helper::shortestDoubleText(percentage).toStdString()}};
}

EtfStock EtfStock::fromJson(const Json &map)
{
    EtfStock stock;
    stock.stockCode = strictTextOr(map, "stock_code", QString());
    stock.percentage = json::optionalDouble(map, "percentage").value_or(0.0);
    stock.companyName = strictTextOr(map, "company_name", QString());
    stock.superSector = strictTextOr(map, "super_sector", QString());
    return stock;
}

Json EtfStock::toMap() const
{
    return {{"percentage", percentage},
            {"company_name", companyName.toStdString()},
            {"super_sector", superSector.toStdString()},
            {"stock_code", stockCode.toStdString()}};
}

StockStatistic StockStatistic::fromJson(const Json &map, bool fromCache)
{
    // This is the four-letter text, not a null value. A missing rank becomes "null", toMap stores
    // it as that string, and reading the cache gives the same text again.
    const QString null = QStringLiteral("null");
    StockStatistic s;
    s.mktCap = strictTextOr(map, "market_cap", QString());
    s.charterCapital = strictTextOr(map, "charter_capital", QString());
    s.dividendYield = strictTextOr(map, "dividend_yield", QString());
    s.sharesOutstanding = strictTextOr(map, "shares_outstanding", QString());
    s.beta = strictTextOr(map, "beta", QString());
    s.eps = anyText(map, "eps", QString());
    s.epsRank = anyText(map, "eps_rank", null);
    s.pe = lenientNumber(map, "pe");
    s.peRank = anyText(map, "pe_rank", null);
    s.revenue = anyText(map, "revenue", null);
    s.revenueRank = anyText(map, "revenue_rank", null);
    s.revenueGrowth = anyText(map, "revenue_growth", null);
    s.revenueGrowthRank = anyText(map, "revenue_growth_rank", null);
    s.profit = anyText(map, "profit", QString());
    s.profitRank = anyText(map, "profit_rank", null);
    s.profitMargin = lenientNumber(map, "profit_margin");
    s.profitMarginRank = lenientNumber(map, "profit_margin_rank");
    s.ceilPrice = anyText(map, "ceil_price", QStringLiteral("0"));
    s.floorPrice = anyText(map, "floor_price", QStringLiteral("0"));
    s.refPrice = anyText(map, "ref_price", QStringLiteral("0"));
    s.volume = anyText(map, "volume", QStringLiteral("0.0"));
    s.avgVolume = anyText(map, "avg_volume", null);
    s.numberOfEmployees = strictTextOr(map, "no_employees", QStringLiteral("-"));
    s.establishmentDate = establishDate(map, fromCache);
    s.shareHolders = readEachObject<ShareHolder>(map, "share_holders", &ShareHolder::fromJson);
    s.companyShareHolders =
        readEachObject<ShareHolder>(map, "company_share_holders", &ShareHolder::fromJson);
    s.stocks = readEachObject<EtfStock>(map, "stocks", &EtfStock::fromJson);
    // Sorting must come before the cut below, otherwise the first ten in input order would remain
    // instead of the ten heaviest. The stable sort keeps equal weights in input order; of 12
    // constituents the two lightest are dropped.
    std::stable_sort(s.stocks.begin(), s.stocks.end(), [](const EtfStock &a, const EtfStock &b) {
        return a.percentage > b.percentage;
    });
    if (s.stocks.size() > kMaxFundConstituents)
        s.stocks.resize(kMaxFundConstituents);
    const auto type = json::optionalString(map, "stock_type");
    // A missing type counts as an ordinary share, while a type that is present but unknown fails
    // the whole parse.
    const auto stockType = enumOrNullFromString<StockType>(type.value_or(QStringLiteral("stock")));
    if (!stockType)
        throw json::JsonFormatError("\"stock_type\": unknown type");
    s.stockType = *stockType;
    return s;
}

Json StockStatistic::toMap() const
{
    const auto text = [](const QString &value) { return value.toStdString(); };
    Json stockMaps = Json::array();
    for (const auto &stock : stocks)
        stockMaps.push_back(stock.toMap());
    // These keys have to stay in step with those read in fromJson, as this output is its cache
    // input. They differ from the names operator[] takes: "market_cap" here is "mktCap" there.
    return {
        {"market_cap", text(mktCap)},
        {"charter_capital", text(charterCapital)},
        {"dividend_yield", text(dividendYield)},
        {"eps", text(eps)},
        {"shares_outstanding", text(sharesOutstanding)},
        {"no_employees", text(numberOfEmployees)},
        {"establish_date",
         text(datetime_helper::formatDateTime(establishmentDate, QStringLiteral("dd/MM/yyyy")))},
        {"beta", text(beta)},
        {"profit", text(profit)},
        {"pe", pe},
        {"pe_rank", text(peRank)},
        {"revenue_growth", text(revenueGrowth)},
        {"revenue_growth_rank", text(revenueGrowthRank)},
        {"eps_rank", text(epsRank)},
        {"profit_margin", profitMargin},
        {"profit_margin_rank", profitMarginRank},
        {"profit_rank", text(profitRank)},
        {"revenue", text(revenue)},
        {"revenue_rank", text(revenueRank)},
        {"ceil_price", text(ceilPrice)},
        {"floor_price", text(floorPrice)},
        {"ref_price", text(refPrice)},
        {"volume", text(volume)},
        {"avg_volume", text(avgVolume)},
        {"share_holders", holderMaps(shareHolders)},
        {"company_share_holders", holderMaps(companyShareHolders)},
        {"stock_type", std::string(enumName(stockType))},
        {"stocks", stockMaps},
    };
}

QVariant StockStatistic::operator[](const QString &key) const
{
    // The table is rebuilt on each call, so keep a result rather than looking it up in a tight
    // loop. Most entries hold text, but pe, profitMargin and profitMarginRank hold doubles and
    // establishmentDate a date-time.
    const QHash<QString, QVariant> figures{
        {QStringLiteral("mktCap"), mktCap},
        {QStringLiteral("charterCapital"), charterCapital},
        {QStringLiteral("dividendYield"), dividendYield},
        {QStringLiteral("sharesOutstanding"), sharesOutstanding},
        {QStringLiteral("beta"), beta},
        {QStringLiteral("eps"), eps},
        {QStringLiteral("epsRank"), epsRank},
        {QStringLiteral("pe"), pe},
        {QStringLiteral("peRank"), peRank},
        {QStringLiteral("revenue"), revenue},
        {QStringLiteral("revenueRank"), revenueRank},
        {QStringLiteral("revenueGrowth"), revenueGrowth},
        {QStringLiteral("revenueGrowthRank"), revenueGrowthRank},
        {QStringLiteral("profit"), profit},
        {QStringLiteral("profitRank"), profitRank},
        {QStringLiteral("profitMargin"), profitMargin},
        {QStringLiteral("profitMarginRank"), profitMarginRank},
        {QStringLiteral("ceilPrice"), ceilPrice},
        {QStringLiteral("floorPrice"), floorPrice},
        {QStringLiteral("refPrice"), refPrice},
        {QStringLiteral("volume"), volume},
        {QStringLiteral("avgVolume"), avgVolume},
        {QStringLiteral("numberOfEmployees"), numberOfEmployees},
        {QStringLiteral("establishmentDate"), establishmentDate},
    };
    return figures.value(key);
}

double StockStatistic::refValue() const
{
    return textNumber(refPrice);
}

double StockStatistic::floorValue() const
{
    return textNumber(floorPrice);
}

double StockStatistic::ceilValue() const
{
    return textNumber(ceilPrice);
}

// Unreadable price texts count as 0 here, so this also rejects statistics whose prices are missing
// or not numeric.
bool StockStatistic::isValid() const
{
    return refValue() > 0 && ceilValue() > 0 && floorValue() > 0;
}

void StockStatistic::addStockPrices(const StockPrice &price)
{
    generateStockChart(price.period, price.prices);
}

// The raw list is taken by value because its points are modified before being copied into the
// series; the caller's list stays unchanged.
void StockStatistic::generateStockChart(const QString &code, QList<ClosePrice> raw)
{
    const bool oneDay = code == QLatin1String("1D");
    const bool fridaysOnly = code == QLatin1String("3Y") || code == QLatin1String("5Y");
    const qint64 minGap = oneDay ? kDayGapMs : kPeriodGapMs;
    // The last raw point decides which day a 1D chart shows when the session is not live: with
    // points from the 14th and 15th, those of the 15th remain.
    const int referenceDay = raw.isEmpty() ? 0 : raw.back().time.date().day();

    QList<ClosePrice> series;
    // The first raw point serves as the starting anchor and as the base for the next change, but
    // is not itself added to the series.
    qint64 anchorMs = raw.isEmpty() ? 0 : raw.front().time.toMSecsSinceEpoch();
    for (qsizetype i = 1; i < raw.size(); ++i) {
        ClosePrice &point = raw[i];
        const qint64 ms = point.time.toMSecsSinceEpoch();
        bool keep = false;
        // Branch order matters: a 1D chart that is not live keeps every point of the reference day
        // without any gap check, and the long periods need both a Friday and the gap.
        if (oneDay && !isLive)
            keep = point.time.date().day() == referenceDay;
        else if (fridaysOnly)
            keep = point.time.date().dayOfWeek() == Qt::Friday && ms - anchorMs >= minGap;
        else
            keep = ms - anchorMs >= minGap;
        if (!keep)
            continue;
        // The change is measured against the direct raw neighbour, even if that one was dropped,
        // not against the last kept point. From 20 to 21 it is 5 per cent.
        const double previous = raw[i - 1].price;
        point.isHighLowPoint = false;
        point.change = (point.price - previous) / previous * 100;
        series.append(point);
        // The anchor moves only when a point is kept. With a 5-minute gap and points at minutes 0,
        // 3, 6, 8 and 11, those at 6 and 11 remain.
        anchorMs = ms;
    }

    // A 1D chart gets an opening point at the reference price if it is empty or starts within the
    // nine o'clock hour but after 9:00. A first point at 9:05 triggers it; one at 9:00 or 10:00
    // does not.
    if (oneDay && (series.isEmpty() || (series.front().time.time().hour() == 9 &&
                                        series.front().time.time().minute() != 0))) {
        ClosePrice reference;
        reference.time = datetime_helper::get9AMTimeVN();
        // Reference prices are whole đồng while chart prices are in thousands, so "25000" becomes
        // 25.
        reference.price = refValue() / 1000;
        series.prepend(reference);
    }

    if (!series.isEmpty()) {
        qsizetype highest = 0;
        qsizetype lowest = 0;
        // Runs after the opening point is added, so that point can be an extreme too. Strict
        // comparisons pick the earliest of equal prices; in a flat series both marks fall on the
        // first point.
        for (qsizetype i = 0; i < series.size(); ++i) {
            series[i].isHighLowPoint = false;
            if (series[i].price > series[highest].price)
                highest = i;
            if (series[i].price < series[lowest].price)
                lowest = i;
        }
        series[highest].isHighLowPoint = true;
        series[lowest].isHighLowPoint = true;
    }

    // Inserting replaces an earlier series of the same code, so if a code is listed twice, both
    // positions in chartCodes lead to the newest series.
    stockCharts.insert(code, series);
    chartCodes.append(code);
}

QList<ClosePrice> StockStatistic::getStockChart(qsizetype index) const
{
    if (index < 0 || index >= chartCodes.size())
        return {};
    return getStockChartByCode(chartCodes.at(index));
}

QList<ClosePrice> StockStatistic::getStockChartByCode(const QString &code) const
{
    return stockCharts.value(code);
}

double StockStatistic::getPrice(const QString &code) const
{
    const auto it = stockCharts.constFind(code);
    return it == stockCharts.constEnd() || it->isEmpty() ? 0 : it->front().price;
}

// The point skips thinning, and the high and low marks are not recomputed; they stay as the last
// build set them.
void StockStatistic::addClosePriceToPeriodLive(const ClosePrice &point)
{
    const auto it = stockCharts.find(QStringLiteral("1D"));
    if (it != stockCharts.end())
        it->append(point);
}

QList<ShareHolder> StockStatistic::getTopShareHolder()
{
    if (shareHolders.isEmpty())
        return {};
    // Takes holders in list order without sorting, so the result relies on the source listing the
    // largest first. With fewer than three holders, all are used.
    const qsizetype count = std::min<qsizetype>(3, shareHolders.size());
    QList<ShareHolder> top;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The colour is written into the stored holder as well, which is why this method is not
        // const.
        shareHolders[i].color = QColor::fromRgba(kTopShareHolderPalette[std::size_t(i)]);
        sum += shareHolders[i].percentage;
        top.append(shareHolders[i]);
    }
    // The remainder assumes fractions of 1: holders of 0.4, 0.2 and 0.1 leave 0.3. Its colour
    // index is count, at most 3, so it follows the holders' colours and stays inside the palette.
    top.append({i18n(QStringLiteral("Other share holder")), 1 - sum,
                QColor::fromRgba(kTopShareHolderPalette[std::size_t(count)])});
    return top;
}

} // namespace tovra::market
