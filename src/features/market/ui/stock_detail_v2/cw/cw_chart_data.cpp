/*
 * Turns a warrant's terms and two prices into the points of its profit line, the place of its
 * strike line and the text of its figures. cwChartFigures supplies break-even to both the points
 * and the rows, so the two agree. strikePriceDisplay works on the finished points and looks
 * break-even up by exact comparison, so it must be given the same value they were built with.
 */
#include "features/market/ui/stock_detail_v2/cw/cw_chart_data.h"

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"

#include <QDateTime>

#include <cmath>

namespace tovra::market {

namespace {

// Keeps the last point to the right of break-even: at a warrant price of 0, break-even equals the
// strike and the distance is 0.
constexpr double kMinimumStep = 10'000;
constexpr double kLot = 100;

QString cwDateText(qint64 seconds)
{
    return datetime_helper::formatDateTime(QDateTime::fromMSecsSinceEpoch(seconds * 1000),
                                           QStringLiteral("dd/MM/yyyy"));
}

} // namespace

CWChartFigures cwChartFigures(const CWDetail &terms, qint64 warrantPrice)
{
    const double breakEven = double(warrantPrice) * terms.ratio() + terms.strikePrice;
    const double distance = breakEven - terms.strikePrice;
    return {breakEven, double(warrantPrice) * kLot / 1000,
            distance >= kMinimumStep ? distance : kMinimumStep};
}

QList<ChartData> generateChartData(const CWDetail &terms, qint64 underlyingPrice,
                                   qint64 warrantPrice)
{
    const CWChartFigures figures = cwChartFigures(terms, warrantPrice);
    const double strike = terms.strikePrice;
    const double loss = figures.maxLoss;
    const double beyond = figures.breakEven + 5 * figures.step;
    QList<ChartData> points{
        {0, -loss}, {strike, -loss}, {figures.breakEven, 0}, {beyond, 5 * loss}};
    const double price = double(underlyingPrice);
    // Below the strike the loss is flat, so this branch needs no ratio and adds the market point
    // even when the ratio is 0.
    if (price < strike) {
        points.insert(1, {price, -loss});
        return points;
    }
    // With strike 50,000, ratio 10 and warrant price 1,500, break-even is 65,000; an underlying at
    // 60,000 gives (10,000 - 15,000) * 10 / 1000 = -50.
    const double y =
        (price - strike - (figures.breakEven - strike)) * (kLot / terms.ratio()) / 1000;
    if (!std::isfinite(y))
        return points;
    // Beyond break-even the point keeps the line in order of price; past the last point it
    // becomes the last, so the overlay's range still spans the whole line.
    qsizetype at = 2;
    if (price > figures.breakEven)
        at = price < beyond ? 3 : 4;
    points.insert(at, {price, y});
    return points;
}

double strikePriceDisplay(const QList<ChartData> &points, double breakEven, double strike)
{
    double previous = points.isEmpty() ? 0 : points.first().x;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        // A market point equal to break-even stands before it, so stopping at the first match
        // keeps the gap from being measured as 0.
        if (points[i].x == breakEven) {
            if (i > 0)
                previous = points[i - 1].x;
            break;
        }
    }
    // Far means a gap above 15,000: with strike 45,000, break-even 65,000 and no point between
    // them, the line is drawn at 40,000.
    if ((breakEven - previous) / 3 > 5'000)
        return strike - 5'000;
    if (breakEven - strike < 1'000)
        return strike - 1'000;
    return strike;
}

CWIndexColumns coveredWarrantIndexRows(const CWDetail &terms, const std::optional<Stock> &warrant,
                                       const std::optional<Stock> &underlying,
                                       const QString &remainDate)
{
    // Without a warrant quote the price is 0, so break-even falls back to the strike.
    const qint64 price = warrant ? warrant->matchedPrice : 0;
    const CWChartFigures figures = cwChartFigures(terms, price);
    CWIndexColumns columns;
    columns.left = {
        {QStringLiteral("cw_issuer"), terms.issuer},
        {QStringLiteral("cw_underlying_asset"), terms.underlyingAsset},
        {QStringLiteral("cw_conversion_ratio"), terms.conversionRatio},
        {QStringLiteral("cw_strike_price"), text_helper::compactLongText(terms.strikePrice)},
        {QStringLiteral("cw_max_loss"), text_helper::compactLongText(price * qint64(kLot))},
    };
    columns.right = {
        {QStringLiteral("cw_expiry_date"), cwDateText(terms.expiryDate)},
        {QStringLiteral("cw_last_trading_date"), cwDateText(terms.lastTradingDate)},
        {QStringLiteral("cw_ramain_date"), remainDate},
        {QStringLiteral("cw_break_even"), text_helper::compactLongText(figures.breakEven)},
        {QStringLiteral("cw_underlying_asset_price"),
         underlying ? text_helper::compactLongText(underlying->matchedPrice) : QStringLiteral("-")},
    };
    return columns;
}

} // namespace tovra::market
