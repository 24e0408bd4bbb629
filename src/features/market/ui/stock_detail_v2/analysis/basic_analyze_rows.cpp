/*
 * Prepares the basic analysis as plain data, apart from any widget. Each row pairs the stock's
 * figure with its industry's, and the comparison picks the word that the row's explanation inserts
 * later. Translation of titles and words happens while the rows are built, that of the full
 * explanation only when it is asked for.
 */
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_rows.h"

#include "core/i18n.h"
#include "features/market/domain/model/stock_indicator.h"
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap_layout.h"

#include <cmath>

namespace tovra::market {

namespace {

// `above` and `below` are translation keys. A tie takes `above`: an ROE of 15 against 15 gives
// "analysis_efficient". The rule matches the one that places the box in comparisonHeatmap, so word
// and box side agree; change both together.
BasicAnalyzeRow basicAnalyzeRow(QString title, bool question, bool percent, bool redToGreen,
                                QString key, double stock, double industry, const char *above,
                                const char *below)
{
    // A figure that does not compare (NaN) counts as at least the industry's.
    const bool atLeast = std::isnan(stock) || std::isnan(industry) || stock >= industry;
    // The values fill BasicAnalyzeRow in the order its fields are declared, so reordering the
    // fields breaks this.
    return {std::move(title),
            question,
            percent,
            redToGreen,
            std::move(key),
            i18n(QString::fromLatin1(atLeast ? above : below)),
            stock,
            industry};
}

} // namespace

QList<BasicAnalyzeRow> basicAnalyzeRows(const StockIndicator &stock,
                                        const IndustryIndicator &industry)
{
    // P/E and P/B pass false for `redToGreen`, which puts the red end on the right, where a higher
    // figure places the box.
    QList<BasicAnalyzeRow> rows{
        basicAnalyzeRow(QStringLiteral("ROE (4Q)"), false, true, true, QStringLiteral("roe"),
                        stock.roeValue(), industry.roeValue(), "analysis_efficient",
                        "analysis_inefficient"),
        basicAnalyzeRow(QStringLiteral("P/E"), false, false, false, QStringLiteral("pe"),
                        stock.peValue(), industry.peValue(), "analysis_higher", "analysis_lower"),
        basicAnalyzeRow(QStringLiteral("P/B"), false, false, false, QStringLiteral("pb"),
                        stock.pbValue(), industry.pbValue(), "analysis_higher", "analysis_lower"),
    };
    // Zero, negative and NaN revenue growth all drop the row; profit growth below is shown
    // whatever its value.
    if (stock.revenueValue() > 0)
        rows.append(basicAnalyzeRow(i18n(QStringLiteral("analysis_revenue_growth")), true, true,
                                    true, QStringLiteral("revenue_growth"), stock.revenueValue(),
                                    industry.revenueValue(), "analysis_faster", "analysis_slower"));
    rows.append(basicAnalyzeRow(i18n(QStringLiteral("analysis_profit_growth")), true, true, true,
                                QStringLiteral("profit_growth"), stock.profitValue(),
                                industry.profitValue(), "analysis_faster", "analysis_slower"));
    return rows;
}

QString basicAnalyzeExplanation(const BasicAnalyzeRow &row, const QString &symbol)
{
    return i18n(row.explanationKey, {{QStringLiteral("symbol"), symbol},
                                     {QStringLiteral("result_value"), row.resultValue}});
}

QString aggregateRatingExplanation(const QString &symbol, double minimum, double maximum)
{
    // analysisPinText ends in a blank when there is no percent sign, so it is trimmed before it
    // enters the sentence.
    return i18n(QStringLiteral("aggregate_rating"),
                {{QStringLiteral("symbol"), symbol},
                 {QStringLiteral("min"), analysisPinText(minimum, false).trimmed()},
                 {QStringLiteral("max"), analysisPinText(maximum, false).trimmed()}});
}

} // namespace tovra::market
