/*
 * Turns a stock's statistic and optional indicator into two lists of label and value texts, then
 * shows them side by side in a grid. `stockIndexColumns` does the formatting without touching any
 * widget, and `StockIndexs::setFigures` compares its result with the last one shown. That
 * comparison is what makes frequent calls cheap.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_indexs.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"

#include <QGridLayout>
#include <QLabel>

namespace tovra::market {

namespace {

constexpr double kBillion = 1'000'000'000;

// The limit itself does not count: "1000000000" gives false and "1000000001" gives true. Text that
// does not parse gives false, and so does a negative number of any size.
bool aboveBillion(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && value > kBillion;
}

// `large` is a translation key and is translated here, while `plain` must arrive ready to show.
// Both forms get a trailing space.
QString billionLabel(const QString &text, const char *large, const QString &plain)
{
    return (aboveBillion(text) ? i18n(QLatin1String(large)) : plain) + QStringLiteral(" ");
}

// Falls back to "--" at each missing step: no indicator, no technical part, or no "daily" period
// in it.
QString dailySignal(const std::optional<StockIndicator> &indicator)
{
    if (!indicator || !indicator->technicalIndicator)
        return QStringLiteral("--");
    const auto daily = indicator->technicalIndicator->getIndicatorPeriod(QStringLiteral("daily"));
    return daily ? daily->summary.technicalIndicatorStr() : QStringLiteral("--");
}

} // namespace

StockIndexColumns stockIndexColumns(const StockStatistic &statistic,
                                    const std::optional<StockIndicator> &indicator)
{
    const QString none = QStringLiteral("-");
    StockIndexColumns columns;
    // Without an indicator, P/E and P/B show "-", while fair value and signal show "--". A market
    // cap of "2500000000" selects the "(b)" key; "900000000" keeps the plain one.
    columns.left = {
        {billionLabel(statistic.mktCap, "Market cap (b)", i18n(QStringLiteral("Market cap"))),
         text_helper::compactLongText(statistic.mktCap)},
        {billionLabel(statistic.profit, "Net profit (b)", i18n(QStringLiteral("Net profit"))),
         text_helper::compactLongText(statistic.profit)},
        {QStringLiteral("P/E"),
         indicator ? text_helper::compactLongText(indicator->peValue()) : none},
        {QStringLiteral("P/B"),
         indicator ? text_helper::compactLongText(indicator->pbValue()) : none},
    };
    columns.right = {
        {i18n(QStringLiteral("Reveneu (b)")), text_helper::compactLongText(statistic.revenue)},
        {billionLabel(statistic.eps, "EPS (b)", QStringLiteral("EPS")),
         text_helper::compactLongText(statistic.eps)},
        {i18n(QStringLiteral("Fair value")),
         indicator ? indicator->targetPrice() : QStringLiteral("--")},
        {i18n(QStringLiteral("Signal trade")), dailySignal(indicator)},
    };
    return columns;
}

StockIndexs::StockIndexs(QWidget *parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("StockIndexs"));
    m_grid->setContentsMargins(0, 4, 0, 4);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(8);
}

void StockIndexs::setFigures(const StockIndexColumns &columns)
{
    // The overview renders at every quote; the rows are built again only for new figures.
    if (m_shown == columns)
        return;
    m_shown = columns;
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted, the widget first while the
        // item can still name it.
        delete item->widget();
        delete item;
    }
    const auto place = [this](const QList<StockIndexRow> &rows, int column) {
        for (int i = 0; i < rows.size(); ++i) {
            auto *label = new QLabel(rows[i].label, this);
            label->setFont(ctl::bodySmall());
            label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kStockMutedText).name()));
            // Long names wrap: four columns of a narrow window must not widen the page.
            label->setWordWrap(true);
            auto *value = new QLabel(rows[i].value, this);
            value->setObjectName(QStringLiteral("StockIndexValue"));
            value->setFont(ctl::titleSmall());
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->addWidget(label, i, column);
            m_grid->addWidget(value, i, column + 1);
        }
    };
    // Each list takes two grid columns: labels in 0 and 2, values in 1 and 3. Only the value
    // columns stretch, so spare width goes to the numbers.
    place(columns.left, 0);
    place(columns.right, 2);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
}

} // namespace tovra::market
