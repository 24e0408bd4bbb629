/*
 * Combines a price header with either a candle chart or a line chart. initData turns the statistic
 * into m_chart, rebuildChart creates the widgets that show it, and renderHeader writes the texts.
 * setArgs runs that whole path when the chart's basis changes and otherwise just refreshes colours
 * and header. A point selected in the line chart comes back through onSelected and replaces the
 * quote in the header until it is cleared.
 */
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"

#include "candle_chart/chart_style.h"
#include "candle_chart/tv_chart_widget.h"
#include "features/market/domain/model/stock_statistic.h"
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_area.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/dash.h"
#include "widgets/controls/figure_label.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/apply_style_sheet.h"
#include "widgets/theme/theme_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tovra::market {

namespace {

constexpr int kStockChartInset = 16;
constexpr int kStockChartLogoSize = 44;

// Scales the alpha the colour already has: half opaque faded by 0.7 ends at 0.35.
QColor stockChartFaded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

StockChart::StockChart(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_price(new FigureLabel(this))
    , m_subtitle(new FigureLabel(this))
    , m_hint(new QLabel(this))
    , m_logo(new ImageCircleCompany(m_args.logoSymbol, kStockChartLogoSize, this))
    , m_box(new QWidget(this))
    , m_bounds(new QWidget(m_box))
    , m_upper(new QLabel(m_bounds))
    , m_reference(new QLabel(m_bounds))
    , m_lower(new QLabel(m_bounds))
    , m_chartSlot(new QWidget(m_box))
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(kStockChartInset, 0, kStockChartInset, kStockChartInset);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_price);
    auto *subtitle = new QHBoxLayout;
    subtitle->setSpacing(4);
    subtitle->addWidget(m_subtitle);
    subtitle->addWidget(m_hint);
    subtitle->addStretch(1);
    texts->addLayout(subtitle);
    header->addLayout(texts, 1);
    header->addWidget(m_logo, 0, Qt::AlignVCenter);
    root->addLayout(header);
    root->addWidget(m_box);

    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_bounds);
    row->addWidget(m_chartSlot, 1);
    auto *bounds = new QVBoxLayout(m_bounds);
    bounds->setContentsMargins(kStockChartInset, 0, kStockChartInset, 0);
    bounds->addWidget(m_upper);
    // Equal stretches on both sides hold the reference label midway between the bounds, level with
    // the dashed line that resizeEvent centres in the box.
    bounds->addStretch(1);
    bounds->addWidget(m_reference);
    bounds->addStretch(1);
    bounds->addWidget(m_lower);
    auto *slot = new QHBoxLayout(m_chartSlot);
    slot->setContentsMargins(0, 0, 0, 0);

    // Comes last because rebuildChart uses the slot's layout and the bound labels created above.
    initData();
}

void StockChart::setArgs(Args args)
{
    // The statistic is compared by pointer, so changing one in place does not count as a new one.
    // A new quote alone does not restart either: it reaches the header, while the built series and
    // the selection stay.
    const bool restart =
        args.statistic != m_args.statistic || args.framePosition != m_args.framePosition ||
        args.isCandle != m_args.isCandle || args.backgroundColor != m_args.backgroundColor;
    m_args = std::move(args);
    m_logo->setSymbol(m_args.logoSymbol);
    if (restart) {
        initData();
        return;
    }
    // There is no line chart while candles are shown, so then just the header follows the new
    // colours.
    if (m_area != nullptr) {
        m_area->setChartColor(m_args.chartColor);
        m_area->setLiveDotColor(LiveDotAnimation::colorOfAsset(m_args.liveDotPath));
    }
    renderHeader();
}

QString StockChart::logoSymbol() const
{
    return m_logo->symbol();
}

// Points into m_args, so the result is valid until the next setArgs; null when there is no quote.
const Stock *StockChart::quote() const
{
    return m_args.quote ? &*m_args.quote : nullptr;
}

void StockChart::initData()
{
    // The selection is an index into the old series and would mean another point in the new one.
    m_selected.reset();
    if (m_args.statistic != nullptr) {
        StockChartSeriesInput input;
        input.framePosition = m_args.framePosition;
        input.isCandle = m_args.isCandle;
        input.quote = quote();
        input.livePoints = m_args.liveClosePrices;
        input.backgroundColor = m_args.backgroundColor;
        // Sampled here, so the series keeps this answer until the next initData.
        input.tradingTime = datetime_helper::isTradingTime();
        m_chart = buildStockChartSeries(*m_args.statistic, input);
    } else {
        // Without a statistic an empty chart is still built, which clears away the previous one.
        m_chart = {};
    }
    rebuildChart();
    renderHeader();
    update();
}

// Recreates the chart widgets from m_chart without recomputing it, so a change of width can call
// this too. The selection is left alone, since the series behind it is the same.
void StockChart::rebuildChart()
{
    delete m_area;
    // Reset at once because setArgs and resizeEvent test these pointers to learn which widgets
    // exist.
    m_area = nullptr;
    delete m_candles;
    m_candles = nullptr;
    delete m_referenceLine;
    m_referenceLine = nullptr;

    // The cast relies on the constructor having given the slot a QHBoxLayout.
    auto *slot = static_cast<QHBoxLayout *>(m_chartSlot->layout());
    // The bounds column and the dashed reference line belong to the line chart of position 0;
    // elsewhere the hidden column leaves its width to the chart.
    const bool firstFrameLine = m_args.framePosition == 0 && !m_args.isCandle;
    m_bounds->setVisible(firstFrameLine);
    if (m_args.isCandle) {
        QList<candle_chart::TvLineEntity> entries;
        entries.reserve(m_chart.series.size());
        for (const ClosePrice &point : std::as_const(m_chart.series))
            entries.append(toKLineEntity(point));
        candle_chart::TvChartWidget::Args candleArgs;
        candleArgs.entries = std::move(entries);
        candleArgs.colors = candle_chart::StockV2Color(m_args.backgroundColor);
        // Nothing here reacts to drags, scroll ends or taps on the lower pane. No selection
        // callback is passed either, so with candles the header keeps showing the quote.
        candleArgs.onDragChanged = [](bool) {};
        candleArgs.onScrollEnd = [](bool) {};
        candleArgs.onLowerPaneTap = [] {};
        candleArgs.infoDateTokens = stock_chart_text::infoDateTokens(m_args.framePosition);
        m_candles = new candle_chart::TvChartWidget(std::move(candleArgs), m_chartSlot);
        slot->setContentsMargins(kStockChartInset, 0, kStockChartInset, 0);
        slot->addWidget(m_candles);
    } else {
        StockChartArea::Args areaArgs;
        areaArgs.series = m_chart.series;
        areaArgs.lowerBound = m_chart.lowerBound;
        areaArgs.upperBound = m_chart.upperBound;
        areaArgs.isLive = m_chart.isLive;
        areaArgs.dayStart = datetime_helper::get9AMTimeVN();
        areaArgs.dayEnd = datetime_helper::get15PMTimeVN();
        // The one-year line is drawn a little finer.
        areaArgs.lineWidth = m_args.framePosition == 4 ? 2.5 : 3;
        areaArgs.curve =
            m_args.framePosition == 0 ? StockChartCurve::cardinal : StockChartCurve::monotonic;
        areaArgs.chartColor = m_args.chartColor;
        areaArgs.foregroundColor = m_args.color;
        areaArgs.backgroundColor = m_args.backgroundColor;
        areaArgs.liveDotColor = LiveDotAnimation::colorOfAsset(m_args.liveDotPath);
        areaArgs.onSelected = [this](std::optional<int> position) { onSelected(position); };
        m_area = new StockChartArea(std::move(areaArgs), m_chartSlot);
        // The slot's layout outlives the charts, so the margins set for candles have to be undone
        // for the line, which runs to the edges of the slot.
        slot->setContentsMargins(0, 0, 0, 0);
        slot->addWidget(m_area);
    }
    if (firstFrameLine) {
        m_referenceLine = new Dash({.color = stockChartFaded(m_chart.colorExtend, 0.5),
                                    .length = std::max(0, width() - 64) * 1.0,
                                    .dashGap = 3,
                                    .dashLength = 16.0 / 3.0,
                                    .dashThickness = 1},
                                   m_box);
        // The line lies across the chart and must not take the mouse events meant for selecting a
        // point.
        m_referenceLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        // It is in no layout and may be created while the page is already visible, so it has to be
        // shown explicitly.
        m_referenceLine->show();
    }
    const QString boundStyle =
        ThemeModel::current().bodyMedium.withColor(m_chart.colorExtend).styleSheet();
    for (QLabel *label : {m_upper, m_reference, m_lower})
        label->setStyleSheet(boundStyle);
    m_upper->setText(text_helper::compatDoubleText(m_chart.upperBound, 2));
    m_reference->setText(text_helper::compatDoubleText(m_chart.referencePrice, 2));
    m_lower->setText(text_helper::compatDoubleText(m_chart.lowerBound, 2));
    // Sets the box height and places the new line without waiting for a real resize. resizeEvent
    // can call back into this method, but the line was just built from the same width() - 64, so
    // the check there passes as long as the dash is as wide as its length.
    resizeEvent(nullptr);
}

void StockChart::onSelected(std::optional<int> position)
{
    m_selected = position;
    renderHeader();
}

// A position past the end of the series counts as no selection: with 5 points, position 5 passes
// null and the text falls back to the quote.
QString StockChart::priceText() const
{
    const ClosePrice *selected = m_selected && *m_selected < m_chart.series.size()
                                     ? &m_chart.series.at(*m_selected)
                                     : nullptr;
    return stock_chart_text::priceText(selected, quote());
}

QString StockChart::subtitleText() const
{
    if (m_selected && *m_selected < m_chart.series.size())
        return stock_chart_text::selectedText(m_args.frameCode, m_chart.series.at(*m_selected));
    // Without a statistic the change is worked out against a base of 0.
    const double base =
        m_args.statistic != nullptr ? m_args.statistic->getPrice(m_args.frameCode) : 0.0;
    return stock_chart_text::changeText(m_args.frameCode, quote(), base);
}

QString StockChart::hintText() const
{
    return m_selected ? QString() : stock_chart_text::hintOf(m_args.frameCode);
}

// Safe to repeat at any time: it derives everything from m_args, m_chart and m_selected. A
// selection switches the subtitle from the chart colour to the text colour and hides the hint.
void StockChart::renderHeader()
{
    const ThemeData &theme = ThemeModel::current();
    m_price->setTextStyle(theme.displayLarge.withColor(m_args.color));
    m_price->setText(priceText());
    m_subtitle->setTextStyle(
        theme.titleSmall.withColor(m_selected ? m_args.color : m_args.chartColor));
    m_subtitle->setText(subtitleText());
    applyStyleSheet(*m_hint,
                    theme.titleSmall.withColor(stockChartFaded(m_args.color, 0.7)).styleSheet());
    m_hint->setText(hintText());
    m_hint->setVisible(!m_selected);
}

void StockChart::resizeEvent(QResizeEvent *event)
{
    // rebuildChart passes null, as there is no event then for the base class to handle.
    if (event != nullptr)
        QWidget::resizeEvent(event);
    // The box is a third as high as the widget is wide, in whole pixels: 376 gives 125.
    m_box->setFixedHeight(width() / 3);
    if (m_referenceLine != nullptr) {
        const int length = std::max(0, width() - 64);
        if (m_referenceLine->width() != length) {
            // The dash fixes its length when built.
            rebuildChart();
            // The rebuild has already run this method for the new line, so there is nothing left
            // to place.
            return;
        }
        // Aligned to the right edge: at a width of 376 the line is 312 long and starts at x = 64,
        // leaving the left side to the bound labels.
        m_referenceLine->move(width() - length, (m_box->height() - m_referenceLine->height()) / 2);
        // Keeps the line above its siblings in the box, the chart slot among them.
        m_referenceLine->raise();
    }
}

void StockChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the gaps between the child widgets, so header and chart stand on one background.
    painter.fillRect(rect(), m_args.backgroundColor);
}

} // namespace tovra::market
