/*
 * Shows a warrant's figures as pairs of label and value in a grid and keeps the values current.
 * The constructor asks coveredWarrantIndexRows() for its rows without stock data, to learn the
 * label keys and their order, and creates one value label for each row. Each change signal of the
 * notifier then runs render(), which computes the rows again from the live state and finds their
 * labels by key.
 */
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_indexs.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/cw/cw_chart_data.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "widgets/controls/figure_label.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QLabel>

namespace tovra::market {

namespace {

const QColor kCwIndexLabelColor(palette::kTextMuted);

} // namespace

CoveredWarrantIndexs::CoveredWarrantIndexs(StockChangeNotifier &notifier, CWDetail cwDetail,
                                           QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_cwDetail(std::move(cwDetail))
{
    const ThemeData &theme = ThemeModel::current();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    const CWIndexColumns columns = coveredWarrantIndexRows(m_cwDetail, {}, {}, QString());
    // A logical column spans two grid columns, label then value: the left rows use 0 and 1, the
    // right rows 2 and 3.
    const auto addColumn = [&](const QList<CWIndexRow> &rows, int column) {
        for (int row = 0; row < rows.size(); ++row) {
            auto *label = new QLabel(i18n(rows[row].labelKey), this);
            label->setStyleSheet(theme.bodyMedium.withColor(kCwIndexLabelColor).styleSheet());
            auto *value = new FigureLabel(theme.bodyMedium.withWeight(700),
                                          Qt::AlignRight | Qt::AlignVCenter, this);
            value->setObjectName(rows[row].labelKey);
            grid->addWidget(label, row, column * 2);
            grid->addWidget(value, row, column * 2 + 1);
            m_values.append({rows[row].labelKey, value});
        }
    };
    addColumn(columns.left, 0);
    addColumn(columns.right, 1);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Fills in the values from the present state, so the figures do not wait for the next change
    // signal.
    render();
}

QString CoveredWarrantIndexs::valueOf(const QString &labelKey) const
{
    for (const auto &[key, label] : m_values)
        if (key == labelKey)
            return label->text();
    return {};
}

void CoveredWarrantIndexs::render()
{
    const CWIndexColumns columns = coveredWarrantIndexRows(
        m_cwDetail, m_notifier.stock, m_notifier.underlyingStock, m_notifier.remainDate());
    QList<CWIndexRow> rows = columns.left;
    rows.append(columns.right);
    // Matching is by key, not by position. A row whose key had no label at construction is passed
    // over, and a label whose key is absent now keeps its last text.
    for (const CWIndexRow &row : rows)
        for (const auto &[key, label] : m_values)
            if (key == row.labelKey)
                label->setText(row.value);
}

} // namespace tovra::market
