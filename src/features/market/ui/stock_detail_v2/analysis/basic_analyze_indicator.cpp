/*
 * Builds the basic analysis block once, in its constructor: a heading, a header and bar for each
 * comparison row, and the analysts' range if there is one. The rows come from basicAnalyzeRows and
 * their positions from the heatmap layout functions, while the help buttons call into
 * StockHelpActions. Nothing here updates later, so new figures need a new widget.
 */
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_indicator.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap.h"
#include "features/market/ui/stock_detail_v2/analysis/analysis_section_header.h"
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_rows.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"

#include <QVBoxLayout>

namespace tovra::market {

BasicAnalyzeIndicator::BasicAnalyzeIndicator(Args args, StockHelpActions &actions, QWidget *parent)
    : QWidget(parent)
{
    // Read once and shared, so that the bars' layouts and their painting use the same lengths.
    const AnalysisMeasures measures = AnalysisMeasures::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(analysisSectionHeader(
        i18n(QStringLiteral("Basic analytics")), false,
        [&actions] {
            actions.showStockIndicatorDialog(
                indicatorMeaningDescription(QStringLiteral("basic_analyze")));
        },
        this, true));
    const QString symbol = args.symbol;
    for (const BasicAnalyzeRow &row :
         basicAnalyzeRows(args.stockIndicator, args.industryIndicator)) {
        // The callback keeps its own copies of the row and symbol, because the list of rows is
        // gone once the loop ends. `actions` is held by reference and must outlive this widget.
        auto *header = analysisSectionHeader(
            row.title, row.questionIcon,
            [&actions, row, symbol] {
                actions.toIndicatorMeaning(basicAnalyzeExplanation(row, symbol));
            },
            this);
        // The explanation key doubles as the object name, which tells the row headers apart.
        header->setObjectName(row.explanationKey);
        layout->addWidget(header);
        layout->addWidget(
            new AnalysisHeatmap(comparisonHeatmap(row.stockValue, row.industryValue, row.percent,
                                                  row.redToGreen, measures),
                                measures, this));
    }
    const double minimum = args.stockIndicator.minTargetPrice;
    const double maximum = args.stockIndicator.maxTargetPrice;
    // Zero stands for a missing target, and one missing target is enough to leave the whole row
    // out.
    m_hasAnalystRow = minimum != 0 && maximum != 0;
    if (m_hasAnalystRow) {
        layout->addWidget(analysisSectionHeader(
            i18n(QStringLiteral("Aggregate rating")), true,
            [&actions, symbol, minimum, maximum] {
                actions.toIndicatorMeaning(aggregateRatingExplanation(symbol, minimum, maximum));
            },
            this));
        layout->addWidget(new AnalysisHeatmap(
            targetHeatmap(args.referencePrice, minimum, maximum, measures), measures, this));
    }
}

} // namespace tovra::market
