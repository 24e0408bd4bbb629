/*
 * Builds the market's JSON records from a MarketView: price series, company rows and details,
 * industry figures, indicators and events. Names, references and matched prices come from the
 * catalog and the simulator. Figures neither of them holds come from recordFigure, which hashes
 * the symbol with a key, or from a generator seeded by symbol, period and trading day. Nothing is
 * kept between calls, so equal inputs give equal records, and two records agree on a figure when
 * they use the same key and range. marketClosePoints makes every price series; marketClosePrices
 * and marketCompanyRow wrap it.
 */
#include "sandbox_market_records.h"

#include "sandbox_market_catalog.h"
#include "sandbox_market_documents.h"
#include "sandbox_market_rules.h"
#include "sandbox_market_simulator.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// The order here is the order of the answer. marketClosePoints picks its branch by the same texts,
// and a text it does not know ends up as 260 daily closes, so a new period needs a branch there
// too.
const QStringList kRecordPeriods = {
    QStringLiteral("1D"), QStringLiteral("1W"), QStringLiteral("1M"), QStringLiteral("3M"),
    QStringLiteral("1Y"), QStringLiteral("3Y"), QStringLiteral("5Y")};

/// FNV-1a: stable across runs, unlike qHash.
quint64 recordHash(const QString &text)
{
    quint64 hash = 1469598103934665603ULL;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes above 127, common in Vietnamese text, from being sign-extended into
        // the upper bits. The multiplication below is meant to wrap at 64 bits, which unsigned
        // arithmetic defines.
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

/// A figure in [low, high) fixed by the symbol and what it is for.
double recordFigure(const MarketSymbolInfo &info, const char *what, double low, double high)
{
    // The remainder gives 10000 even steps from 0.0000 to 0.9999, so `high` itself is not reached.
    // With the range 0.5 to 1.6 a remainder of 2500 gives 0.5 + 1.1 * 0.25 = 0.775. Changing a key
    // or a range changes the figure for every symbol.
    const double unit =
        double(recordHash(info.symbol + QLatin1Char('|') + QLatin1String(what)) % 10000) / 10000.0;
    return low + (high - low) * unit;
}

// Rounds to two decimals, halves away from zero: 27.456 becomes 27.46.
double recordRound2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The zone is given explicitly, so that session hours do not depend on the machine's own time
// zone.
QDateTime recordAt(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute), marketVietnamZone());
}

// The last `count` trading days before `day`, oldest first. With `fridaysOnly` a Friday without
// trading is passed over and the search goes one week further back, so the count is still met.
std::vector<QDate> recordDaysBefore(QDate day, int count, bool fridaysOnly)
{
    std::vector<QDate> days;
    while (int(days.size()) < count) {
        // Steps back before testing, which leaves `day` itself out; its points come from
        // recordTodayTimes.
        day = day.addDays(-1);
        if (marketTradingDay(day) && (!fridaysOnly || day.dayOfWeek() == 5))
            days.push_back(day);
    }
    std::reverse(days.begin(), days.end());
    return days;
}

/// Today's times of a period's points, up to the clock.
std::vector<QDateTime> recordTodayTimes(const QDate &day, const QDateTime &now, bool intraday)
{
    std::vector<QDateTime> times;
    // Before the 9:00 opening the day has no point yet, and callers must cope with an empty list.
    if (now < recordAt(day, 9, 0))
        return times;
    if (!intraday) {
        // The daily and weekly charts get one point for today: the clock during the session, 15:00
        // once it is over.
        times.push_back(std::min(now, recordAt(day, 15, 0)));
        return times;
    }
    // One point every 5 minutes up to the clock. A full day has 31 points from 9:00 to 11:30 and
    // 25 from 13:00 to 15:00, 56 in all. When the clock is already past the trading day, the 15:00
    // cap gives the whole session.
    for (QDateTime t = recordAt(day, 9, 0); t <= std::min(now, recordAt(day, 15, 0));
         t = t.addSecs(300)) {
        // Both comparisons are strict, so 11:30 and 13:00 stay and just the midday break between
        // them drops out.
        if (t > recordAt(day, 11, 30) && t < recordAt(day, 13, 0))
            continue;
        times.push_back(t);
    }
    return times;
}

// Makes one point from two neighbouring prices in đồng: the point opens at the price before it,
// and high and low lie 0.4% outside the two. A price of 25000 after 24800 gives price 25, open
// 24.8, high 25.1 and low 24.7.
J recordPoint(const QDateTime &time, double price, double previous, qint64 volume)
{
    return {{"timeline", time.toSecsSinceEpoch()},
            {"price", recordRound2(price / 1000.0)},
            {"open", recordRound2(previous / 1000.0)},
            {"high", recordRound2(std::max(price, previous) * 1.004 / 1000.0)},
            {"low", recordRound2(std::min(price, previous) * 0.996 / 1000.0)},
            {"vol", volume}};
}

QString recordPercentText(double percent)
{
    // Rounds before looking at the sign, so that a tiny fall such as -0.004 reads "0.00%" and not
    // "-0.00%". A negative number brings its own minus; the plus has to be added.
    const double rounded = recordRound2(percent);
    if (rounded == 0)
        return QStringLiteral("0.00%");
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'f', 2) +
           QLatin1Char('%');
}

J recordTexts(const QStringList &texts)
{
    // Starts as an explicit array, because a default JSON value would be written as null when
    // `texts` is empty.
    J list = J::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

// Goes from the symbol to its catalog index, which is what the simulator's quotes are addressed
// by. `info` must therefore belong to the catalog of the same view.
const MarketQuote &recordQuote(const MarketView &view, const MarketSymbolInfo &info)
{
    return view.simulator.quote(view.catalog.symbolIndex.value(info.symbol));
}

} // namespace

// Collects the past and today's times first, then draws a price for each, then builds the points.
// The draws come from one generator in a fixed order: history, today's walk, volumes. Reordering
// them, or adding one in between, changes every later number. Since the history draws first, its
// prices do not depend on how many points today has.
J marketClosePoints(const MarketView &view, const MarketSymbolInfo &info, const QString &period,
                    std::size_t lastPoints)
{
    const MarketQuote &quote = recordQuote(view, info);
    const QDate day = view.simulator.tradingDay();
    const QDateTime now = marketVietnamTime(view.nowMs);
    // The trading day is part of the seed, so a series keeps its history through the day and gets
    // a new one on the next. The period is part of it too, so each period has a walk of its own.
    std::mt19937_64 random(
        recordHash(info.symbol + QLatin1Char('|') + period + day.toString(Qt::ISODate)));
    // A factor within 1 ± volatility, in 20001 even steps: at 0.015 it lies between 0.985 and
    // 1.015.
    const auto wiggle = [&random](double volatility) {
        return 1.0 + volatility * (double(random() % 20001) / 10000.0 - 1.0);
    };

    std::vector<QDateTime> past;
    std::vector<QDateTime> today;
    double volatility = 0.015;
    // The shorter the time between points, the smaller the step between them. "1D" has no past at
    // all, so its series is empty until the session opens.
    if (period == QLatin1String("1D")) {
        volatility = 0.0015;
        today = recordTodayTimes(day, now, true);
    } else if (period == QLatin1String("1W")) {
        volatility = 0.004;
        // Four earlier trading days with five points each make 20 past points; today's 5-minute
        // points complete the week.
        for (const QDate &d : recordDaysBefore(day, 4, false)) {
            for (const QTime t :
                 {QTime(9, 30), QTime(10, 30), QTime(11, 30), QTime(13, 30), QTime(14, 30)})
                past.push_back(recordAt(d, t.hour(), t.minute()));
        }
        today = recordTodayTimes(day, now, true);
    } else {
        const bool weekly = period == QLatin1String("3Y") || period == QLatin1String("5Y");
        // The number of past points: daily closes up to "1Y", Friday closes for "3Y" and "5Y".
        // Today adds one more once the session has opened, so "1Y" then has 250.
        const int count = period == QLatin1String("1M")   ? 21
                          : period == QLatin1String("3M") ? 65
                          : period == QLatin1String("1Y") ? 249
                          : period == QLatin1String("3Y") ? 156
                                                          : 260;
        volatility = weekly ? 0.035 : 0.015;
        for (const QDate &d : recordDaysBefore(day, count, weekly))
            past.push_back(recordAt(d, 15, 0));
        today = recordTodayTimes(day, now, false);
    }

    // History walks back from the reference (yesterday's close), so it stays put while today's
    // points bend towards the current price.
    const double reference = double(quote.reference);
    std::vector<double> prices(past.size());
    double price = reference;
    // Fills from the newest past point to the oldest. Each price is stored before the next is
    // drawn, so the newest one is exactly the reference. The test decrements after comparing,
    // which lets the unsigned index stop cleanly at 0 and handles an empty past. The floor of 10
    // keeps prices positive.
    for (size_t k = past.size(); k-- > 0;) {
        prices[k] = price;
        price = std::max(10.0, price * wiggle(volatility));
    }
    // Entry 0 is the reference as a starting point and is not itself a point of the chart, hence
    // the loop from 1 below.
    std::vector<double> walk{reference};
    for (size_t k = 0; k < today.size(); ++k)
        walk.push_back(std::max(10.0, walk.back() * wiggle(volatility)));
    // Spreads the miss between the free walk and the matched price evenly over today's points. If
    // the walk of 4 points ends at 20100 and the matched price is 20500, the points are raised by
    // 100, 200, 300 and 400, and the last one lands on 20500. With no points today the loop does
    // not run, so there is no division by zero.
    const double gap = double(quote.matchedPrice) - walk.back();
    for (size_t k = 1; k < walk.size(); ++k)
        prices.push_back(walk[k] + gap * double(k) / double(today.size()));

    J points = J::array();
    // The volume unit grows with the company: 250 million shares give 25 * 100 = 2500, and the
    // smallest ones still get 100. A point's volume is 1 to 2000 such units.
    const qint64 lot = std::max<qint64>(1, info.sharesMillions / 10) * 100;
    // The oldest point has nothing before it, so it opens at its own price.
    double previous = prices.empty() ? reference : prices.front();
    // `times` must be put together in the order `prices` was filled, past then today, because the
    // loop below pairs them by index.
    std::vector<QDateTime> times = past;
    times.insert(times.end(), today.begin(), today.end());
    const size_t first = times.size() > lastPoints ? times.size() - lastPoints : 0;
    for (size_t k = 0; k < times.size(); ++k) {
        // Every point draws its volume, so that the last ones stay the same when few are asked.
        const qint64 volume = lot * qint64(1 + random() % 2000);
        if (k >= first)
            points.push_back(recordPoint(times[k], prices[k], previous, volume));
        // Moves on for skipped points too, so that the first point built still opens at the price
        // before it.
        previous = prices[k];
    }
    return points;
}

J marketClosePrices(const MarketView &view, const MarketSymbolInfo &info)
{
    J periods = J::array();
    // Each call seeds its own generator, so the periods do not influence each other and the order
    // of the list has no effect on the prices.
    for (const QString &period : kRecordPeriods)
        periods.push_back(
            {{"period", period.toStdString()}, {"prices", marketClosePoints(view, info, period)}});
    return periods;
}

J marketCompanyRow(const MarketView &view, const MarketSymbolInfo &info)
{
    // The row gets the tail of the "1M" series, with the same values as in the full chart: six
    // past closes and today's point during the session, seven past closes before the opening.
    J closes = marketClosePoints(view, info, QStringLiteral("1M"), 7);
    J row = {{"symbol", info.symbol.toStdString()},
             {"name", info.name.toStdString()},
             {"exchange", marketExchangeText(info.exchange).toStdString()},
             {"type", marketSecurityTypeText(info.type).toStdString()},
             {"background_color", info.color.toStdString()},
             {"close_price", closes}};
    // Just warrants carry terms; other rows go without the "cw_detail" key instead of having it
    // null.
    if (const auto &terms = info.warrant) {
        const auto seconds = [](const QDate &date) {
            return QDateTime(date, QTime(0, 0), marketVietnamZone()).toSecsSinceEpoch();
        };
        // Dates go out as seconds at midnight in Vietnam. The last trading date is two calendar
        // days before expiry: an expiry on the 20th gives the 18th.
        row["cw_detail"] = {{"issuer", terms->issuer.toStdString()},
                            {"issuer_name", terms->issuerName.toStdString()},
                            {"underlying_type", "stock"},
                            {"underlying_asset", terms->underlying.toStdString()},
                            {"conversion_ratio", terms->conversionRatio.toStdString()},
                            {"period", terms->months},
                            {"strike_price", double(terms->strikePrice)},
                            {"first_trading_date", seconds(terms->firstTradingDate)},
                            {"last_trading_date", seconds(terms->expiryDate.addDays(-2))},
                            {"expiry_date", seconds(terms->expiryDate)},
                            {"listed_quantity", info.sharesMillions * 1000000}};
    }
    return row;
}

J marketCompanyDetail(const MarketView &view, const MarketSymbolInfo &info)
{
    const MarketQuote &quote = recordQuote(view, info);
    // The industry may be null, and each use below has a fallback: "-" in the sector fields, 0 for
    // the ratios, and no industry in the description.
    const MarketIndustryInfo *industry = view.catalog.industry(info.icb);
    const QString industryName = industry ? industry->icbName : QString();
    const bool share = info.type == MarketSecurityType::Stock;
    // The product groups a share belongs to come first, so that its last group stays the one
    // whose companies it is listed with: warrants are issued on it, or a fund holds it.
    J groups = J::array();
    const auto &listed = view.catalog.symbols;
    if (std::any_of(listed.cbegin(), listed.cend(), [&info](const MarketSymbolInfo &other) {
            return other.warrant && other.warrant->underlying == info.symbol;
        }))
        groups.push_back("coverred_warrants");
    if (std::any_of(listed.cbegin(), listed.cend(), [&info](const MarketSymbolInfo &other) {
            return other.holdings.contains(info.symbol);
        }))
        groups.push_back("etf");
    for (const QString &group : info.groups)
        groups.push_back(group.toStdString());
    // Index codes are added in lower case, the form in which the company list looks up its "group"
    // query.
    for (const auto &index : view.catalog.indices) {
        if (view.catalog.indexMembers(index).contains(info.symbol))
            groups.push_back(index.code.toLower().toStdString());
    }
    const J profile = {
        {"symbol", info.symbol.toStdString()},
        {"company_name", info.name.toStdString()},
        {"exchange", marketExchangeText(info.exchange).toStdString()},
        {"industry_name", industryName.toStdString()},
        {"description",
         QString(info.name + QStringLiteral(" niêm yết trên sàn ") +
                 marketExchangeText(info.exchange) +
                 (industryName.isEmpty() ? QString()
                                         : QString(QStringLiteral(", ngành ") + industryName)) +
                 QLatin1Char('.'))
             .toStdString()},
        {"sector", industryName.isEmpty() ? "-" : industryName.toStdString()},
        {"super_sector", industryName.isEmpty() ? "-" : industryName.toStdString()},
        {"subsector", industryName.isEmpty() ? "-" : industryName.toStdString()},
        {"beta", QString::number(recordFigure(info, "beta", 0.5, 1.6), 'f', 2).toStdString()},
        {"color", marketTextColor(info.color).toStdString()},
        {"background_color", info.color.toStdString()},
        // A made-up address of the sandbox's own, never the listed company's.
        {"website",
         QString(QStringLiteral("https://") + info.symbol.toLower() + QStringLiteral(".tovra.vn"))
             .toStdString()},
        {"groups", groups}};

    const qint64 shares = info.sharesMillions * 1000000;
    // The chain runs from ratio to totals: a reference of 24000 at a P/E of 12 gives an EPS of
    // 2000; with 100 million shares the profit is 200 billion, and at a margin of 10% the revenue
    // is 2000 billion. It starts from the reference, not the matched price, so these figures hold
    // still during the session. Without an industry the P/E is 0, and EPS, profit and revenue are
    // 0 as well.
    const double pe = industry ? industry->pe * recordFigure(info, "pe", 0.6, 1.4) : 0;
    const qint64 eps = pe > 0 ? qint64(std::llround(double(quote.reference) / pe)) : 0;
    const double margin = recordFigure(info, "margin", 5, 30);
    const qint64 profit = eps * shares;
    const qint64 revenue = qint64(double(profit) * 100.0 / margin);
    // Truncation makes this a whole number from 1 to 299. Ranks are drawn by key alone and do not
    // follow from the figures they stand next to.
    const auto rank = [&info](const char *what) {
        return qint64(recordFigure(info, what, 1, 300));
    };
    J holders = J::array();
    // The percentages here are fractions, at most 0.45 + 0.15 + 0.06 = 0.66 together, unlike the
    // constituents' below, which run to 100. Funds and warrants get an empty list.
    if (share) {
        const double first = recordRound2(recordFigure(info, "holder1", 0.15, 0.45));
        const double second = recordRound2(recordFigure(info, "holder2", 0.05, 0.15));
        const double third = recordRound2(recordFigure(info, "holder3", 0.02, 0.06));
        holders = {{{"name", "Cổ đông chiến lược"}, {"percentage", first}},
                   {{"name", "Nhà đầu tư nước ngoài"}, {"percentage", second}},
                   {{"name", "Cổ đông nội bộ"}, {"percentage", third}}};
    }
    J constituents = J::array();
    double weightTotal = 0;
    // The first pass adds up the holdings' values at their reference prices, the second turns each
    // into a share of the total. Holdings of 100 million at 30000 and 300 million at 10000 get 50
    // each. Symbols the catalog does not have are left out of both passes, so the rest still add
    // up to 100 apart from rounding.
    for (const QString &symbol : info.holdings) {
        if (const auto *held = view.catalog.find(symbol))
            weightTotal += double(held->sharesMillions * held->reference);
    }
    for (const QString &symbol : info.holdings) {
        const auto *held = view.catalog.find(symbol);
        if (!held || weightTotal <= 0)
            continue;
        const auto *heldIndustry = view.catalog.industry(held->icb);
        constituents.push_back(
            {{"stock_code", symbol.toStdString()},
             {"percentage",
              recordRound2(double(held->sharesMillions * held->reference) * 100.0 / weightTotal)},
             {"company_name", held->name.toStdString()},
             {"super_sector", heldIndustry ? heldIndustry->icbName.toStdString() : ""}});
    }
    // Truncation gives the years 1990 to 2014; the month below is 1 to 12, padded to two digits
    // for the date text.
    const int founded = 1990 + int(recordFigure(info, "founded", 0, 25));
    const J statistic = {
        {"market_cap", std::to_string(shares * quote.matchedPrice)},
        {"charter_capital", std::to_string(shares * 10000)},
        {"dividend_yield",
         QString::number(recordFigure(info, "yield", 0, 6), 'f', 2).toStdString()},
        {"shares_outstanding", std::to_string(shares)},
        {"beta", QString::number(recordFigure(info, "beta", 0.6, 1.6), 'f', 2).toStdString()},
        {"eps", eps},
        {"eps_rank", rank("eps_rank")},
        {"pe", recordRound2(pe)},
        {"pe_rank", rank("pe_rank")},
        {"revenue", revenue},
        {"revenue_rank", rank("revenue_rank")},
        {"revenue_growth",
         industry ? recordRound2(industry->revenueGrowth + recordFigure(info, "rev", -8, 8)) : 0.0},
        {"revenue_growth_rank", rank("revenue_growth_rank")},
        {"profit", profit},
        {"profit_rank", rank("profit_rank")},
        {"profit_margin", recordRound2(margin)},
        {"profit_margin_rank", double(rank("profit_margin_rank"))},
        {"ceil_price", quote.limits.ceiling},
        {"floor_price", quote.limits.floor},
        {"ref_price", quote.reference},
        {"volume", quote.totalTradedQty},
        {"avg_volume", qint64(recordFigure(info, "avg", 0.0005, 0.004) * double(shares))},
        {"no_employees", std::to_string(qint64(recordFigure(info, "staff", 300, 25000)))},
        {"establish_date",
         QStringLiteral("%1-%2-01T00:00:00+07:00")
             .arg(founded)
             .arg(1 + int(recordFigure(info, "month", 0, 12)), 2, 10, QLatin1Char('0'))
             .toStdString()},
        {"share_holders", holders},
        {"company_share_holders", J::array()},
        {"stocks", constituents},
        {"stock_type", marketSecurityTypeText(info.type).toStdString()}};
    return {{"profile", profile}, {"statistic", statistic}};
}

J marketIndustry(const MarketView &view, const MarketIndustryInfo &industry)
{
    const QStringList members = view.catalog.groupMembers(industry.icbCode);
    double total = 0;
    for (const QString &symbol : members) {
        // The result is dereferenced unchecked, so each member of an industry must have a quote in
        // the simulator.
        const auto &quote = *view.simulator.quoteOf(symbol);
        // A member without a reference price adds 0 but still counts in the divisor. The mean is
        // not weighted by size: +2% and -1% give "+0.50%".
        total += quote.reference > 0 ? double(quote.matchedPrice - quote.reference) * 100.0 /
                                           double(quote.reference)
                                     : 0;
    }
    const double mean = members.isEmpty() ? 0 : total / double(members.size());
    return {{"icb_code", industry.icbCode.toStdString()},
            {"icb_name", industry.icbName.toStdString()},
            {"level", 2},
            {"change_rate", recordPercentText(mean).toStdString()},
            {"stocks", recordTexts(members)}};
}

J marketIndustryIndicator(const MarketIndustryInfo &industry)
{
    // The casts make whole figures go out as floating point too, 12.0 rather than 12.
    return {{"name", industry.icbName.toStdString()},
            {"pb_ttm", double(industry.pb)},
            {"pe_ttm", double(industry.pe)},
            {"roe_ttm", double(industry.roe)},
            {"tt_doanhthu_ttm_yoy", double(industry.revenueGrowth)},
            {"tt_lairong_ttm_yoy", double(industry.profitGrowth)}};
}

J marketStockIndicator(const MarketView &view, const MarketSymbolInfo &info)
{
    const MarketIndustryInfo *industry = view.catalog.industry(info.icb);
    // A share whose industry is not in the catalog gives null as well, since every ratio below is
    // scaled from the industry's.
    if (info.type != MarketSecurityType::Stock || !industry)
        return nullptr;
    const MarketQuote &quote = recordQuote(view, info);
    // The technical signals lean with today's move.
    const int lean = quote.matchedPrice > quote.reference   ? 3
                     : quote.matchedPrice < quote.reference ? -3
                                                            : 0;
    // Splits `total` signals so that the three counts add up to it again. With 12 signals, a
    // figure of 7 and a rising price, buy is 7 + 3 = 10, sell is half of the remaining 2, and
    // neutral takes the last 1. The clamps keep the lean from pushing a count below 0 or above the
    // total.
    const auto signals = [&info, lean](const char *what, int total) {
        const int buy =
            std::clamp(int(recordFigure(info, what, 0, double(total))) + lean, 0, total);
        const int sell = std::clamp((total - buy) / 2, 0, total - buy);
        return J{{"buy", std::to_string(buy)},
                 {"neutral", std::to_string(total - buy - sell)},
                 {"sell", std::to_string(sell)}};
    };
    J technical = J::object();
    for (const char *period : {"daily", "hourly", "weekly", "monthly"}) {
        const std::string key(period);
        const J averages = signals((key + "ma").c_str(), 12);
        const J oscillators = signals((key + "osc").c_str(), 11);
        // The counts are already text at this point, so they are parsed back to be added. A
        // summary covers 12 + 11 = 23 signals.
        const auto sum = [&](const char *k) {
            return std::to_string(std::stoi(averages[k].get<std::string>()) +
                                  std::stoi(oscillators[k].get<std::string>()));
        };
        technical[key] = {
            {"moving_averages", averages},
            {"oscillators", oscillators},
            {"summary", {{"buy", sum("buy")}, {"neutral", sum("neutral")}, {"sell", sum("sell")}}}};
    }
    const double reference = double(quote.reference);
    // The keys "pe", "rev" and "avg" and their ranges are those of marketCompanyDetail, so that
    // both records show the same P/E, revenue growth and average volume (the volume up to
    // rounding). Change them in both places. Target prices are rounded to whole hundreds: 24375
    // becomes 24400.
    return {{"pb_ttm", recordRound2(industry->pb * recordFigure(info, "pb", 0.6, 1.4))},
            {"pe_ttm", recordRound2(industry->pe * recordFigure(info, "pe", 0.6, 1.4))},
            {"roe_ttm", recordRound2(industry->roe * recordFigure(info, "roe", 0.6, 1.4))},
            {"tt_lairong_ttm_yoy",
             recordRound2(industry->profitGrowth + recordFigure(info, "profit", -10, 10))},
            {"tt_doanhthu_ttm_yoy",
             recordRound2(industry->revenueGrowth + recordFigure(info, "rev", -8, 8))},
            {"industry", info.icb.toStdString()},
            {"min_target_price",
             std::round(reference * recordFigure(info, "tmin", 0.9, 1.05) / 100.0) * 100.0},
            {"max_target_price",
             std::round(reference * recordFigure(info, "tmax", 1.1, 1.35) / 100.0) * 100.0},
            {"weight_mean", std::round(recordFigure(info, "avg", 0.0005, 0.004) *
                                       double(info.sharesMillions) * 1e6)},
            {"technical_indicator", technical}};
}

J marketEvents(const MarketView &view, const MarketSymbolInfo &info)
{
    J events = J::array();
    if (info.type != MarketSecurityType::Stock)
        return events;
    const QDate today = marketVietnamTime(view.nowMs).date();
    const auto iso = [](const QDate &date) {
        return QString(date.toString(Qt::ISODate) + QStringLiteral("T00:00:00+07:00"))
            .toStdString();
    };
    // The meeting lies 30 to 149 days back and the dividend below 5 to 39 days ahead. The offsets
    // are fixed by the symbol but count from the clock's date, so both dates move along with it.
    const QDate meeting = today.addDays(-30 - qint64(recordFigure(info, "agm", 0, 120)));
    events.push_back(
        {{"id", QString(info.symbol + QStringLiteral("-agm-") + QString::number(meeting.year()))
                    .toStdString()},
         {"date_of_record", iso(meeting)},
         {"description", QStringLiteral("Đại hội đồng cổ đông thường niên năm %1")
                             .arg(meeting.year())
                             .toStdString()}});
    const QDate dividend = today.addDays(5 + qint64(recordFigure(info, "div", 0, 35)));
    // Gives 5, 10, 15, 20 or 25 percent. The text also states it as rate * 100 đồng a share, with
    // Vietnamese digit grouping: 15 reads "15% (1.500 đồng/cổ phiếu)".
    const int rate = 5 * (1 + int(recordFigure(info, "rate", 0, 5)));
    events.push_back(
        {{"id", QString(info.symbol + QStringLiteral("-div-") + QString::number(dividend.year()))
                    .toStdString()},
         {"date_of_record", iso(dividend)},
         {"description", QStringLiteral("Trả cổ tức bằng tiền mặt, tỷ lệ %1% (%2 đồng/cổ phiếu)")
                             .arg(rate)
                             .arg(QLocale(QLocale::Vietnamese).toString(rate * 100))
                             .toStdString()}});
    return events;
}

} // namespace tovra::sandbox
