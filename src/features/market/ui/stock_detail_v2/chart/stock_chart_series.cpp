/*
 * Turns the stored statistic and the day's live points into the data the price chart draws, and
 * formats the texts around it. buildStockChartSeries works in a fixed order: it copies the frame's
 * stored series, appends the live points, filters for candles, and only then derives the value
 * range from what is left. The text functions keep no state and choose by frame code, with an
 * unknown code giving an empty result where a format or hint is asked for. Series prices are in
 * thousands, so they are scaled wherever they meet a quote's price.
 */
#include "features/market/ui/stock_detail_v2/chart/stock_chart_series.h"

#include "candle_chart/entity/tv_line_entity.h"
#include "core/i18n.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/stock_statistic.h"
#include "shared/text/color_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <algorithm>

namespace tovra::market {

StockChartSeries buildStockChartSeries(const StockStatistic &statistic,
                                       const StockChartSeriesInput &input)
{
    StockChartSeries result;
    // The null check must precede isLive(), which dereferences the quote.
    result.isLive = input.framePosition == 0 && input.quote != nullptr && input.quote->isLive() &&
                    input.tradingTime;
    QColor extend = color_helper::isDark(input.backgroundColor) ? QColor(palette::kTextOnDark)
                                                                : QColor(palette::kTextStrong);
    extend.setAlphaF(0.7f);
    result.colorExtend = extend;

    result.series = statistic.getStockChart(input.framePosition);
    // Avoids a doubled point at the seam: a stored series ending at 25.1 followed by live prices
    // 25.1 and 25.2 gains only 25.2. At most one point is dropped, and only on an equal price.
    QList<ClosePrice> live = input.livePoints;
    if (!live.isEmpty() && !result.series.isEmpty() &&
        result.series.last().price == live.first().price)
        live.removeFirst();
    result.series.append(live);

    // The conditions are negated rather than written as <= 0 so that a NaN high or low is dropped
    // as well.
    if (input.isCandle) {
        // Live points carry no high or low, so they never reach the candles.
        result.series.removeIf(
            [](const ClosePrice &point) { return !(point.high > 0) || !(point.low > 0); });
    }

    // The first frame spans the day's full price band, whatever prices were reached: a floor of
    // 23000 becomes 23. Other frames leave referencePrice at 0.
    if (input.framePosition == 0) {
        result.lowerBound = statistic.floorValue() / 1000;
        result.upperBound = statistic.ceilValue() / 1000;
        result.referencePrice = statistic.refValue() / 1000;
    } else if (!result.series.isEmpty()) {
        // Uses closes only, so in candle mode a high or low may lie outside these bounds. The
        // iterators are dereferenced below, so the series must not be empty; an empty one keeps
        // both bounds at 0.
        const auto [low, high] = std::minmax_element(
            result.series.cbegin(), result.series.cend(),
            [](const ClosePrice &a, const ClosePrice &b) { return a.price < b.price; });
        result.lowerBound = low->price;
        result.upperBound = high->price;
    }
    return result;
}

candle_chart::TvLineEntity toKLineEntity(const ClosePrice &point)
{
    return candle_chart::TvLineEntity::fromCustom(point.open, point.high, point.low, point.price,
                                                  point.volume, point.time.toMSecsSinceEpoch());
}

namespace stock_chart_text {

namespace {

QString changeWithRatio(text_helper::NumberValue change, double ratio)
{
    return text_helper::compactLongText(change) % QStringLiteral(" (") %
           text_helper::formatPercentText(text_helper::shortestDoubleText(ratio)) %
           QStringLiteral(")");
}

} // namespace

std::optional<QString> dateFormatOf(const QString &code)
{
    // Codes are matched exactly, including case.
    if (code == u"1D")
        return QStringLiteral("HH:mm");
    if (code == u"1W")
        return QStringLiteral("dd/MM HH:mm");
    static const QStringList kDaily{QStringLiteral("1M"), QStringLiteral("3M"),
                                    QStringLiteral("1Y"), QStringLiteral("3Y"),
                                    QStringLiteral("5Y")};
    if (kDaily.contains(code))
        return QStringLiteral("dd/MM/yyyy");
    return std::nullopt;
}

QString hintOf(const QString &code)
{
    if (code == u"1D")
        return i18n(QStringLiteral("Yesterday"));
    if (code == u"1W")
        return i18n(QStringLiteral("Last week"));
    if (code == u"1M")
        return i18n(QStringLiteral("Last month"));
    if (code == u"3M")
        return i18n(QStringLiteral("Last 3 month"));
    if (code == u"1Y")
        return i18n(QStringLiteral("Last year"));
    if (code == u"3Y")
        return i18n(QStringLiteral("chart_last_3_years"));
    if (code == u"5Y")
        return i18n(QStringLiteral("chart_last_5_years"));
    return {};
}

QString priceText(const ClosePrice *selected, const Stock *quote)
{
    if (selected != nullptr)
        return text_helper::formatBalance(selected->price * 1000);
    return text_helper::formatBalance(quote != nullptr ? double(quote->matchedPrice) : 0.0);
}

QString changeText(const QString &code, const Stock *quote, double base)
{
    if (code == u"1D") {
        // The first frame takes the change from the quote and ignores `base`. The percentage
        // becomes a fraction, 2.5 to 0.025, the same form the other frames pass on.
        const qint64 change = quote != nullptr ? quote->priceChange : 0;
        const double ratio = quote != nullptr ? quote->priceChangePercent / 100 : 0.0;
        return changeWithRatio(static_cast<long long>(change), ratio);
    }
    // The quote's price is brought to the unit of `base`: 26000 against a base of 25 gives a
    // change of 1 and a ratio of 0.04. Without a quote the price counts as 0.
    const double change = (quote != nullptr ? double(quote->matchedPrice) : 0.0) / 1000 - base;
    // An empty frame has no base; its ratio reads 0 rather than an infinite one.
    return changeWithRatio(change, base != 0 ? change / base : 0.0);
}

QString selectedText(const QString &code, const ClosePrice &point)
{
    const auto format = dateFormatOf(code);
    if (!format)
        return {};
    return i18n(QStringLiteral("At")) % QStringLiteral(" ") % point.time.toString(*format);
}

QStringList infoDateTokens(int framePosition)
{
    // Minutes are written "nn" because "mm" already stands for the month; the first frame's tokens
    // join to "yyyy-mm-dd HH:nn".
    QStringList tokens{QStringLiteral("yyyy"), QStringLiteral("-"), QStringLiteral("mm"),
                       QStringLiteral("-"), QStringLiteral("dd")};
    if (framePosition == 0)
        tokens << QStringLiteral(" ") << QStringLiteral("HH") << QStringLiteral(":")
               << QStringLiteral("nn");
    return tokens;
}

} // namespace stock_chart_text

} // namespace tovra::market
