/*
 * Places the price chart above a row with the period buttons and the chart-kind toggle, and feeds
 * all three from the notifier. Data reaches them through render, which runs at construction, on
 * each change signal and after a period is picked. The picked period and the candle flag are kept
 * here, so they carry over from one render to the next.
 */
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_info.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

constexpr int kToggleSize = 28;

/// The chart-kind toggle: the image of the other kind tinted in the chart colour, with a red
/// dot while lines are drawn (candles are the news).
class StockChartKindToggle final : public QAbstractButton
{
public:
    explicit StockChartKindToggle(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("StockChartKindToggle"));
        setCursor(Qt::PointingHandCursor);
        // The 4 pixel margin on each side of the 28 pixel image leaves room for the dot: in a 36
        // pixel button it is centred at x 30, y 6 and stays inside the edges.
        setFixedSize(kToggleSize + 8, kToggleSize + 8);
    }

    // This overload hides QWidget::show for callers that hold this type: it changes the image and
    // does not make the button visible.
    void show(bool candle, const QColor &tint)
    {
        // The null check lets the first call through even if its arguments equal the initial
        // values. It also means that an image that failed to load is tried again on the next call.
        if (!m_icon.isNull() && candle == m_candle && tint == m_tint)
            return;
        m_candle = candle;
        m_tint = tint;
        // Tinted once per change: the block is told of every price tick.
        const QString asset =
            assetsDir() + (m_candle ? QStringLiteral("/icons/stock/chart_line.png")
                                    : QStringLiteral("/icons/stock/chart_candle.png"));
        m_icon = QIcon(asset).pixmap(kToggleSize, kToggleSize);
        // A painter cannot be opened on a null pixmap, so a missing image is left untinted.
        if (!m_icon.isNull()) {
            QPainter painter(&m_icon);
            // SourceIn keeps the alpha of the pixels already there and replaces their colour, so
            // the fill takes the shape of the icon instead of covering the whole square.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(m_icon.rect(), m_tint);
        }
        update();
    }
    [[nodiscard]] bool showsDot() const { return !m_candle; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(4, 4, kToggleSize, kToggleSize, m_icon);
        if (showsDot()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(kStockCandleDot));
            painter.drawEllipse(QPointF(width() - 6, 6), 3.5, 3.5);
        }
    }

private:
    bool m_candle = false;
    QColor m_tint;
    QPixmap m_icon;
};

} // namespace

StockStatisticsInfo::StockStatisticsInfo(StockChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("StockStatisticsInfo"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(4);
    m_chart = new StockChart({}, this);
    column->addWidget(m_chart, 1);

    auto *row = new QHBoxLayout();
    row->setContentsMargins(8, 0, 8, 0);
    m_timeFrames = new ChartTimeFrameWidget(
        {.onChange = [this](int position) { selectTimeFrame(position); }}, this);
    row->addWidget(m_timeFrames, 1);
    auto *toggle = new StockChartKindToggle(this);
    // The member has the base type because the toggle's class is local to this source. The static
    // casts in showsCandleHint and render rely on this assignment and would be undefined for any
    // other kind of button.
    m_toggle = toggle;
    connect(toggle, &QAbstractButton::clicked, this, &StockStatisticsInfo::toggleCandle);
    row->addWidget(toggle);
    column->addLayout(row);

    connect(&m_notifier, &CoreChangeNotifier::changed, this, &StockStatisticsInfo::render);
    // Runs after the chart, the period buttons and the toggle exist, since render uses all three
    // without null checks.
    render();
}

bool StockStatisticsInfo::showsCandleHint() const
{
    return static_cast<StockChartKindToggle *>(m_toggle)->showsDot();
}

void StockStatisticsInfo::selectTimeFrame(int position)
{
    m_timeFrameIndex = position;
    render();
}

void StockStatisticsInfo::toggleCandle()
{
    // Flipped before the notifier is told, because the render that follows reads this flag for the
    // chart.
    m_isCandle = !m_isCandle;
    m_notifier.setCandle(m_isCandle); // notifies, which redraws the block
}

void StockStatisticsInfo::render()
{
    // A page that builds this block while it loads (the warrant's) waits for the periods: the
    // chart starts from the statistic once, when it is whole.
    if (!m_notifier.hasCompanyDetail() || m_notifier.isLoading)
        return;
    // Works on a copy of the current palette so that only the Window role changes;
    // setAutoFillBackground in the constructor is what makes that role visible.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_notifier.backgroundColor());
    setPalette(palette);

    const StockStatistic &statistic = m_notifier.stockStatistic();
    // The chart colour is asked for only when there is a quote; otherwise the page's general
    // colour stands in.
    const QColor chartColor = m_notifier.stock ? m_notifier.chartColor() : m_notifier.color();
    const QStringList &codes = statistic.chartCodes;
    // The index can lie past the end of the code list, for example when the list is empty. The
    // frame code is then an empty string, where at() would assert or read out of bounds.
    m_chart->setArgs(
        {.backgroundColor = m_notifier.backgroundColor(),
         .liveClosePrices = m_notifier.liveClosePrices,
         .color = m_notifier.color(),
         .framePosition = m_timeFrameIndex,
         .isCandle = m_isCandle,
         .quote = m_notifier.stock,
         .chartColor = chartColor,
         .frameCode = m_timeFrameIndex < codes.size() ? codes.at(m_timeFrameIndex) : QString(),
         .statistic = &statistic,
         .logoSymbol = m_notifier.asset(),
         .liveDotPath = m_notifier.animDotPath()});
    // The handler is passed again with each set of arguments, so that picking a period still
    // reaches selectTimeFrame. Without a quote the buttons are told that the stock is not live.
    m_timeFrames->setArgs({.codes = codes,
                           .onChange = [this](int position) { selectTimeFrame(position); },
                           .chartColor = chartColor,
                           .backgroundColor = m_notifier.backgroundColor(),
                           .isLive = m_notifier.stock && m_notifier.stock->isLive()});
    static_cast<StockChartKindToggle *>(m_toggle)->show(m_notifier.isCandle, chartColor);
}

} // namespace tovra::market
