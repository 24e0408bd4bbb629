/*
 * Reads market.json into a MarketCatalog and answers lookups on it. loadMarketCatalog() fills the
 * tables in file order and throws on a missing required field or a rejected symbol row, so a
 * caller does not receive a half-filled catalog. The lookups then work on those tables alone:
 * find() goes through the symbol index, while the member lists scan the symbols and so keep their
 * table order.
 */
#include "sandbox_market_catalog.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

QString catalogText(const J &object, const char *key)
{
    return json::optionalString(object, key).value_or(QString());
}

// A missing array gives an empty list; an item that is not a string makes get() throw and ends the
// load.
QStringList catalogTexts(const J &object, const char *key)
{
    QStringList texts;
    if (const J *array = json::optionalArray(object, key)) {
        for (const auto &item : *array)
            texts.append(QString::fromStdString(item.get<std::string>()));
    }
    return texts;
}

MarketSymbolInfo catalogSymbol(const J &row, const J &issuers)
{
    MarketSymbolInfo info;
    info.symbol = json::requireString(row, "symbol");
    info.name = json::requireString(row, "name");
    const auto exchange = marketExchangeFromText(json::requireString(row, "exchange"));
    // A row without a type is a stock, but a type or exchange that is given and not recognised is
    // an error.
    const auto type = marketSecurityTypeFromText(
        json::optionalString(row, "type").value_or(QStringLiteral("stock")));
    if (!exchange || !type)
        throw std::runtime_error("market.json: bad exchange or type of " +
                                 info.symbol.toStdString());
    info.exchange = *exchange;
    info.type = *type;
    info.icb = catalogText(row, "icb");
    info.reference = json::requireInt(row, "ref");
    // The tick check takes the exchange and the type, so both have to be set before it.
    if (!marketOnTick(info.exchange, info.type, info.reference))
        throw std::runtime_error("market.json: the reference price of " +
                                 info.symbol.toStdString() + " is not on a tick");
    info.sharesMillions = json::requireInt(row, "shares");
    info.color = json::requireString(row, "color");
    info.groups = catalogTexts(row, "groups");
    info.holdings = catalogTexts(row, "holdings");
    // These fields are required of covered warrants only; for other securities `warrant` stays
    // empty, so test it before use.
    if (info.type == MarketSecurityType::CoveredWarrant) {
        MarketWarrantTerms terms;
        terms.underlying = json::requireString(row, "underlying");
        terms.issuer = json::requireString(row, "issuer");
        // An issuer code without an entry in the issuers table gives an empty name, not an error.
        terms.issuerName = QString::fromStdString(issuers.value(terms.issuer.toStdString(), ""));
        terms.conversionRatio = json::requireString(row, "ratio");
        terms.strikePrice = json::requireInt(row, "strike");
        terms.months = int(json::requireInt(row, "months"));
        terms.firstTradingDate =
            QDate::fromString(json::requireString(row, "first_trading"), Qt::ISODate);
        terms.expiryDate = QDate::fromString(json::requireString(row, "expiry"), Qt::ISODate);
        info.warrant = terms;
    }
    return info;
}

} // namespace

// Takes the number before the colon: "10:1" gives 10 and "2.5:1" gives 2.5. Text that is not a
// number gives 0, so check before dividing by it.
double MarketWarrantTerms::ratio() const
{
    return conversionRatio.section(QLatin1Char(':'), 0, 0).toDouble();
}

// Gives nullptr for an unknown symbol; the match is case-sensitive. The pointer leads into
// `symbols` and holds only as long as that vector is neither changed nor replaced.
const MarketSymbolInfo *MarketCatalog::find(const QString &symbol) const
{
    const auto it = symbolIndex.constFind(symbol);
    return it == symbolIndex.constEnd() ? nullptr : &symbols[size_t(*it)];
}

const MarketIndustryInfo *MarketCatalog::industry(const QString &icbCode) const
{
    for (const auto &industry : industries) {
        if (industry.icbCode == icbCode)
            return &industry;
    }
    return nullptr;
}

QStringList MarketCatalog::indexMembers(const MarketIndexInfo &index) const
{
    QStringList members;
    for (const auto &info : symbols) {
        if (info.type != MarketSecurityType::Stock)
            continue;
        // An index with an exchange ignores its group; the group counts only when no exchange is
        // set.
        if (index.exchange ? info.exchange == *index.exchange : info.groups.contains(index.group))
            members.append(info.symbol);
    }
    return members;
}

// Index codes are tried first and are compared in lower case, so `code` has to arrive in lower
// case to match one. A code that matches nothing gives an empty list.
QStringList MarketCatalog::groupMembers(const QString &code) const
{
    for (const auto &index : indices) {
        if (index.code.toLower() == code)
            return indexMembers(index);
    }
    QString icb;
    for (const auto &group : groups) {
        if (group.code == code)
            icb = group.icb;
    }
    // A code that is itself an industry code wins over the industry named by a listed group.
    if (industry(code))
        icb = code;
    std::optional<MarketSecurityType> type;
    if (code == QLatin1String("etf"))
        type = MarketSecurityType::IndexFund;
    else if (code == QLatin1String("covered_warrants") ||
             code == QLatin1String("coverred_warrants"))
        type = MarketSecurityType::CoveredWarrant;
    QStringList members;
    for (const auto &info : symbols) {
        // The security type decides first, then the industry, and only then the symbol's own group
        // tags. A listed group with an industry code therefore takes its members from that
        // industry, even if some symbols are tagged with the group.
        const bool member = type             ? info.type == *type
                            : !icb.isEmpty() ? info.icb == icb
                                             : info.groups.contains(code);
        if (member)
            members.append(info.symbol);
    }
    return members;
}

MarketCatalog loadMarketCatalog(const QString &fixturesDir)
{
    QFile file(QDir(fixturesDir).filePath(QStringLiteral("market.json")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    const J root = json::parse(file.readAll());
    MarketCatalog catalog;
    for (const auto &row : json::requireArray(root, "industries")) {
        // The values fill the struct by position, and five of them are plain doubles, so a changed
        // field order in MarketIndustryInfo would mix them up without a compile error.
        catalog.industries.push_back(
            {json::requireString(row, "icb_code"), json::requireString(row, "icb_name"),
             json::requireNum(row, "pe"), json::requireNum(row, "pb"), json::requireNum(row, "roe"),
             json::requireNum(row, "revenue_growth"), json::requireNum(row, "profit_growth")});
    }
    for (const auto &row : json::requireArray(root, "indices")) {
        MarketIndexInfo index;
        index.code = json::requireString(row, "index");
        index.startValue = json::requireNum(row, "start_value");
        if (const auto exchange = json::optionalString(row, "exchange"))
            index.exchange = marketExchangeFromText(*exchange);
        index.group = catalogText(row, "group");
        catalog.indices.push_back(index);
    }
    // Read before the symbols, because warrant rows look up their issuer's name in it; without the
    // table those names stay empty.
    const J issuers = root.value("issuers", J::object());
    for (const auto &row : json::requireArray(root, "symbols")) {
        // The size before the push is the position the new row will get: the first symbol is
        // stored as 0, the second as 1. Both lines have to stay together and in this order, or
        // find() returns the wrong row.
        catalog.symbolIndex.insert(json::requireString(row, "symbol"), int(catalog.symbols.size()));
        catalog.symbols.push_back(catalogSymbol(row, issuers));
    }
    for (const auto &row : json::requireArray(root, "groups")) {
        catalog.groups.push_back({json::requireString(row, "code"),
                                  json::requireString(row, "title"),
                                  json::requireString(row, "category"),
                                  int(json::requireInt(row, "index")), catalogText(row, "icb")});
    }
    // An ordered_json keeps the keys in file order, so the lists do too.
    for (const auto &[type, symbols] : json::requireObject(root, "tops").items()) {
        QStringList list;
        for (const auto &symbol : symbols)
            list.append(QString::fromStdString(symbol.get<std::string>()));
        catalog.tops.emplace_back(QString::fromStdString(type), list);
    }
    for (const auto &row : json::requireArray(root, "news")) {
        catalog.news.push_back({json::requireString(row, "id"), json::requireString(row, "source"),
                                json::requireString(row, "title"), catalogText(row, "subtitle"),
                                int(json::requireInt(row, "hours_ago")),
                                catalogTexts(row, "stocks")});
    }
    return catalog;
}

} // namespace tovra::sandbox
