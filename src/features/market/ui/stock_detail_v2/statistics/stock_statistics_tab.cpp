/*
 * Lays out price tiles, an order book and a pair of volume figures once, in the constructor; after
 * that render only changes texts, levels and visibility. The two helper functions build a caption
 * with its value and return just the value label, the part that changes later. The figures come
 * from three parts of the notifier, the company detail, the live quote and the indicator, and each
 * is checked on its own, so the tab can show some before the others arrive.
 */
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_tab.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_order_book.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "features/market/ui/stock_detail_v2/stock_section_title.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/figure_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

// The tile belongs to the given parent and the returned label to the tile, so the caller keeps the
// pointer without owning it.
QLabel *statisticsPriceTile(QHBoxLayout *row, const QString &label, QRgb rgb, double fillOpacity,
                            QWidget *parent)
{
    auto *tile = new QWidget(parent);
    QColor fill(rgb);
    // Building a QColor from a QRgb ignores the alpha, so the opacity has to be set afterwards.
    // The texts use the same colour at full strength over this paler fill.
    fill.setAlphaF(float(fillOpacity));
    tile->setAutoFillBackground(true);
    QPalette palette = tile->palette();
    palette.setColor(QPalette::Window, fill);
    tile->setPalette(palette);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(2);
    const QString style = QStringLiteral("color: %1;").arg(QColor(rgb).name());
    auto *name = new QLabel(label, tile);
    name->setAlignment(Qt::AlignCenter);
    name->setFont(ctl::bodySmall());
    name->setStyleSheet(style);
    auto *value = new QLabel(tile);
    value->setAlignment(Qt::AlignCenter);
    value->setFont(ctl::titleSmall());
    value->setStyleSheet(style);
    column->addWidget(name);
    column->addWidget(value);
    // The equal stretch gives the tiles equal shares of the row, however long their figures are.
    row->addWidget(tile, 1);
    return value;
}

// Unlike the price tile, this has no widget of its own: both labels are children of the parent,
// and only the nested layout groups them.
FigureLabel *statisticsVolumeColumn(QHBoxLayout *row, const QString &label, Qt::Alignment alignment,
                                    QWidget *parent)
{
    auto *column = new QVBoxLayout();
    column->setSpacing(2);
    auto *name = new QLabel(label, parent);
    name->setFont(ctl::bodySmall());
    name->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kStockMutedText).name()));
    name->setAlignment(alignment);
    auto *value = new FigureLabel(parent);
    value->setFont(ctl::titleSmall());
    value->setAlignment(alignment | Qt::AlignVCenter);
    column->addWidget(name);
    column->addWidget(value);
    row->addLayout(column, 1);
    return value;
}

} // namespace

StockStatisticsTab::StockStatisticsTab(StockChangeNotifier &notifier,
                                       std::function<void(QString)> explain, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("StockStatisticsTab"));
    const int side = int(SizeConfig::horizontalPadding());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(side, 0, side, side);
    column->setSpacing(8);
    // The inner handler holds its own copy of explain, so it still works after the constructor
    // returns. It keeps the key as a bare pointer, so callers must pass string literals or other
    // text that outlives the tab. An empty explain gives an empty function, not a handler that
    // would throw when called.
    const auto infoFor = [explain](const char *key) -> std::function<void()> {
        if (!explain)
            return {};
        return [explain, key] { explain(QLatin1String(key)); };
    };

    column->addWidget(
        stockSectionTitle(i18n(QStringLiteral("Stats")), infoFor("statistics"), this));
    auto *tiles = new QHBoxLayout();
    tiles->setSpacing(8);
    m_floor = statisticsPriceTile(tiles, i18n(QStringLiteral("Floor")), kStockFloorBlue, 0.2, this);
    m_reference = statisticsPriceTile(tiles, i18n(QStringLiteral("stock_reference")),
                                      kStockReferenceAmber, 0.1, this);
    m_ceiling =
        statisticsPriceTile(tiles, i18n(QStringLiteral("Ceil")), kStockCeilingPurple, 0.1, this);
    column->addLayout(tiles);

    column->addWidget(
        stockSectionTitle(i18n(QStringLiteral("stock_order_book")), infoFor("order_books"), this));
    auto *heads = new QHBoxLayout();
    // Three equal columns aligned left, centre and right, to match the order book's rows below,
    // where bid volumes sit at the left edge, prices around the middle and offer volumes at the
    // right edge.
    for (const auto &[text, alignment] :
         {std::pair{i18n(QStringLiteral("stock_bid_volume")), Qt::AlignLeft},
          std::pair{i18n(QStringLiteral("buysell_price")), Qt::AlignHCenter},
          std::pair{i18n(QStringLiteral("stock_ask_volume")), Qt::AlignRight}}) {
        auto *head = new QLabel(text, this);
        head->setFont(ctl::bodySmall());
        head->setAlignment(alignment | Qt::AlignVCenter);
        heads->addWidget(head, 1);
    }
    column->addLayout(heads);
    m_orderBook = new StockOrderBookView(this);
    column->addWidget(m_orderBook);

    column->addWidget(
        stockSectionTitle(i18n(QStringLiteral("stock_volume")), infoFor("trade_volume"), this));
    auto *volumes = new QHBoxLayout();
    m_today = statisticsVolumeColumn(volumes, i18n(QStringLiteral("stock_volume_today")),
                                     Qt::AlignLeft, this);
    m_average = statisticsVolumeColumn(volumes, i18n(QStringLiteral("stock_volume_average_15")),
                                       Qt::AlignRight, this);
    column->addLayout(volumes);
    column->addStretch(1);

    connect(&m_notifier, &CoreChangeNotifier::changed, this, &StockStatisticsTab::render);
    // Comes after all labels and the order book are created, because render uses them without null
    // checks.
    render();
}

void StockStatisticsTab::render()
{
    // Without company detail the tiles keep the text they have, which is empty at first.
    if (m_notifier.hasCompanyDetail()) {
        const StockStatistic &statistic = m_notifier.stockStatistic();
        m_floor->setText(text_helper::compactLongText(statistic.floorPrice));
        m_reference->setText(text_helper::compactLongText(statistic.refPrice));
        m_ceiling->setText(text_helper::compactLongText(statistic.ceilPrice));
    }
    // Hiding the view also frees its space in the column. Its levels are set only when there is a
    // quote, as reading an empty optional would be undefined.
    m_orderBook->setVisible(m_notifier.stock.has_value());
    if (m_notifier.stock)
        m_orderBook->setLevels(m_notifier.stock->orderBook);
    // Today's volume and the average depend on different sources: with a quote but no indicator,
    // the first shows a figure and the second a dash.
    m_today->setText(m_notifier.stock ? text_helper::compactLongText(static_cast<long long>(
                                            m_notifier.stock->nmTotalTradedQty))
                                      : QStringLiteral("-"));
    m_average->setText(m_notifier.stockIndicator
                           ? text_helper::compactLongText(m_notifier.stockIndicator->weightMean)
                           : QStringLiteral("-"));
}

} // namespace tovra::market
