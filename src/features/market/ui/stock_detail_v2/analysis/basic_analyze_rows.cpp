#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_rows.h"

#include "core/i18n.h"
#include "features/market/domain/model/stock_indicator.h"
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap_layout.h"

#include <cmath>

namespace tovra::market {

namespace {

BasicAnalyzeRow basicAnalyzeRow(QString title, bool question, bool percent, bool redToGreen,
                                QString key, double stock, double industry, const char16_t *above,
                                const char16_t *below)
{
    // A figure that does not compare (NaN) counts as at least the industry's.
    const bool atLeast = std::isnan(stock) || std::isnan(industry) || stock >= industry;
    return {std::move(title),
            question,
            percent,
            redToGreen,
            std::move(key),
            QString::fromUtf16(atLeast ? above : below),
            stock,
            industry};
}

} // namespace

QList<BasicAnalyzeRow> basicAnalyzeRows(const StockIndicator &stock,
                                        const IndustryIndicator &industry)
{
    QList<BasicAnalyzeRow> rows{
        basicAnalyzeRow(QStringLiteral("ROE (4Q)"), false, true, true, QStringLiteral("roe"),
                        stock.roeValue(), industry.roeValue(), u"hiệu quả", u"kém hiệu quả"),
        basicAnalyzeRow(QStringLiteral("P/E"), false, false, false, QStringLiteral("pe"),
                        stock.peValue(), industry.peValue(), u"cao", u"thấp"),
        basicAnalyzeRow(QStringLiteral("P/B"), false, false, false, QStringLiteral("pb"),
                        stock.pbValue(), industry.pbValue(), u"cao", u"thấp"),
    };
    if (stock.revenueValue() > 0)
        rows.append(basicAnalyzeRow(QStringLiteral(u"Tăng trưởng doanh thu (4Q)"), true, true, true,
                                    QStringLiteral("revenue_growth"), stock.revenueValue(),
                                    industry.revenueValue(), u"nhanh", u"chậm"));
    rows.append(basicAnalyzeRow(QStringLiteral(u"Tăng trưởng lãi ròng (4Q)"), true, true, true,
                                QStringLiteral("profit_growth"), stock.profitValue(),
                                industry.profitValue(), u"nhanh", u"chậm"));
    return rows;
}

QString basicAnalyzeExplanation(const BasicAnalyzeRow &row, const QString &symbol)
{
    return i18n(row.explanationKey, {{QStringLiteral("symbol"), symbol},
                                     {QStringLiteral("result_value"), row.resultValue}});
}

QString aggregateRatingExplanation(const QString &symbol, double minimum, double maximum)
{
    return i18n(QStringLiteral("aggregate_rating"),
                {{QStringLiteral("symbol"), symbol},
                 {QStringLiteral("min"), analysisPinText(minimum, false).trimmed()},
                 {QStringLiteral("max"), analysisPinText(maximum, false).trimmed()}});
}

} // namespace tovra::market
