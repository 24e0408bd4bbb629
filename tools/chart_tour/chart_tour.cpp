// Pictures of the stock price chart: every period in line mode with the trackball held and in
// candle mode with the info window open, the live day with its pulsing dot, and the chart on a
// brand colour. The series are generated, then thinned by the statistic as the app does.
//
//   chart_tour [output folder]        (default: build/screens/chart)

#include "app/app_fonts.h"
#include "candle_chart/chart_info_window.h"
#include "candle_chart/tv_chart_widget.h"
#include "core/clock.h"
#include "core/i18n.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_statistic.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_area.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

using namespace tovra::market;

/// The system clock moved to 10:30 in Vietnam today, so the first period is live.
class TourClock final : public tovra::Clock
{
public:
    // The shift is worked out once, against the base clock's current time: started at 14:00 in
    // Vietnam it is minus 3.5 hours, or -12,600,000 ms. Time then keeps running from 10:30 rather
    // than standing still.
    explicit TourClock(tovra::Clock &base) : m_base(base)
    {
        const QDateTime nowVn = tovra::datetime_helper::getVNTimeNow();
        const QDateTime target(nowVn.date(), QTime(10, 30), nowVn.timeZone());
        m_offset = target.toMSecsSinceEpoch() - nowVn.toMSecsSinceEpoch();
    }

    qint64 nowMs() const override { return m_base.nowMs() + m_offset; }
    // Delays and intervals are durations, not times of day, so the timers go to the base clock
    // without the offset.
    tovra::TimerHandle singleShot(std::chrono::milliseconds delay,
                                  std::function<void()> callback) override
    {
        return m_base.singleShot(delay, std::move(callback));
    }
    tovra::TimerHandle periodic(std::chrono::milliseconds interval,
                                std::function<void()> callback) override
    {
        return m_base.periodic(interval, std::move(callback));
    }

private:
    // Held by reference, so the base clock must outlive this one.
    tovra::Clock &m_base;
    qint64 m_offset = 0;
};

// Runs the event loop for about `ms` milliseconds so that timers, animations and repaints go on. A
// plain sleep would block them, and the next grab would show the state before the change.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// `price` is both input and output: the last point's price becomes this one's open, so
// neighbouring candles join up.
nlohmann::ordered_json rawPoint(const QDateTime &time, double &price, QRandomGenerator &random)
{
    const double open = price;
    // One step lies between -0.192 and +0.208, a slight upward drift of 0.008 on average, and the
    // price never falls below 5.
    price = std::max(5.0, price + (random.generateDouble() - 0.48) * 0.4);
    // The same spread is added above and below the body, which keeps high at or above both open
    // and price, and low at or below both.
    const double spread = random.generateDouble() * 0.25;
    return {{"timeline", time.toSecsSinceEpoch()},
            {"price", price},
            {"open", open},
            {"high", std::max(open, price) + spread},
            {"low", std::min(open, price) - spread},
            {"vol", 20000 + int(random.bounded(180000))}};
}

/// One period's raw prices ending today: `count` points `stepMinutes` apart in trading hours.
StockPrice rawPeriod(const QString &code, int days, int stepMinutes, const QTime &until)
{
    // The seed depends on the period code alone, so the live and the finished "1D" series draw the
    // same numbers from the same starting price.
    QRandomGenerator random(quint32(qHash(code)));
    double price = 22.0 + random.generateDouble() * 4;
    nlohmann::ordered_json prices = nlohmann::ordered_json::array();
    // Session hours are Vietnam's, whatever zone the tour runs in.
    const QDate today = tovra::datetime_helper::getVNTimeNow().date();
    // Counts down to today, so the points come out oldest first. `days` reaches back from today: 0
    // is today alone, 7 spans eight calendar days before weekends are dropped.
    for (int d = days; d >= 0; --d) {
        const QDate day = today.addDays(-d);
        if (day.dayOfWeek() > 5)
            continue;
        // Only today is cut short at `until`; earlier days run to the close at 14:45.
        const QTime end = d == 0 ? until : QTime(14, 45);
        // With a 30-minute step a full day gives ten points: 9:00 to 11:30, then 13:00 to 14:30.
        // The lower bound stops a step that wraps past midnight into the early hours.
        for (QTime t(9, 0); t <= end && t >= QTime(9, 0); t = t.addSecs(stepMinutes * 60)) {
            // The lunch break keeps its two edges, 11:30 and 13:00. Skipped times draw no random
            // numbers, so the price resumes where the morning left it.
            if (t > QTime(11, 30) && t < QTime(13, 0))
                continue;
            prices.push_back(
                rawPoint(QDateTime(day, t, tovra::datetime_helper::locationVN()), price, random));
            // QTime wraps at midnight, so 9:00 plus 24 hours is 9:00 again and the loop condition
            // would hold forever. This break gives daily periods their single point.
            if (stepMinutes >= 24 * 60)
                break;
        }
    }
    return StockPrice::fromMap({{"period", code.toStdString()}, {"prices", prices}});
}

StockStatistic tourStatistic(bool live)
{
    StockStatistic statistic;
    statistic.refPrice = QStringLiteral("23500");
    statistic.ceilPrice = QStringLiteral("25100");
    statistic.floorPrice = QStringLiteral("21900");
    statistic.setLive(live);
    // Matters only to the periods with steps inside the day. The daily ones take one point at
    // 9:00, which either value allows.
    const QTime until = live ? QTime(10, 30) : QTime(14, 45);
    statistic.addStockPrices(rawPeriod(QStringLiteral("1D"), 0, 1, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("1W"), 7, 30, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("1M"), 31, 24 * 60, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("3M"), 92, 24 * 60, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("1Y"), 365, 24 * 60, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("3Y"), 3 * 365, 24 * 60, until));
    statistic.addStockPrices(rawPeriod(QStringLiteral("5Y"), 5 * 365, 24 * 60, until));
    return statistic;
}

// Filled by position in main, so the order of the fields matters.
struct Palette
{
    QColor background;
    QColor foreground;
    QColor chart;
};

// One page with the chart above its period selector, driven like a user would drive it. Call
// show() first, then hold the trackball or open the info window, save, and undo the gesture before
// the next show().
class ChartPage
{
public:
    ChartPage(const StockStatistic &statistic, const Stock &quote, const Palette &palette)
        : m_statistic(statistic), m_quote(quote), m_palette(palette)
    {
        m_page.setFixedWidth(360);
        auto *layout = new QVBoxLayout(&m_page);
        layout->setContentsMargins(0, 16, 0, 16);
        // args() reads the statistic, quote and palette members, which the initialiser list has
        // already set. The page is the parent of both the chart and the selector and deletes them.
        m_chart = new StockChart(args(0, false), &m_page);
        // The selection callback is empty because show() updates the selector and the chart
        // itself.
        m_selector = new ChartTimeFrameWidget(
            {statistic.chartCodes, [](int) {}, palette.chart, palette.background, quote.isLive()},
            &m_page);
        layout->addWidget(m_chart);
        layout->addWidget(m_selector);
        QPalette pagePalette = m_page.palette();
        pagePalette.setColor(QPalette::Window, palette.background);
        m_page.setPalette(pagePalette);
        m_page.setAutoFillBackground(true);
        m_page.show();
        settle(700); // the selector fades in
    }

    StockChart::Args args(int position, bool candle) const
    {
        StockChart::Args a;
        a.backgroundColor = m_palette.background;
        a.color = m_palette.foreground;
        a.framePosition = position;
        a.isCandle = candle;
        a.quote = m_quote;
        a.chartColor = m_palette.chart;
        // value() yields an empty code for a position out of range, where at() would assert.
        a.frameCode = m_statistic.chartCodes.value(position);
        a.statistic = &m_statistic;
        a.logoSymbol = QStringLiteral("FPT");
        return a;
    }

    void show(int position, bool candle)
    {
        m_selector->select(position);
        m_chart->setArgs(args(position, candle));
        settle(150);
    }

    // Sends a press without its release, so the trackball is still held when the picture is taken.
    // On an area 360 wide, 0.62 presses at x = 223.2. releaseTrackball() must follow.
    void holdTrackball(double fraction)
    {
        StockChartArea *area = m_chart->area();
        const QPointF at(area->width() * fraction, area->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &press);
        settle(100);
    }

    void releaseTrackball()
    {
        StockChartArea *area = m_chart->area();
        const QPointF at(0, 0);
        // The buttons argument is the state after the event, hence NoButton here although the
        // press passed LeftButton.
        QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &release);
        settle(300);
    }

    // Calls the long-press handler directly, so no real press has to be timed. The callers switch
    // to candle mode with show() beforehand and end the press with closeInfoWindow().
    void openInfoWindow(double fraction)
    {
        tovra::candle_chart::TvChartWidget *candles = m_chart->candles();
        const QPointF at(candles->width() * fraction, candles->height() / 3.0);
        candles->onLongPressStart(at, at.y());
        settle(150);
    }

    void closeInfoWindow()
    {
        m_chart->candles()->onLongPressEnd();
        settle(50);
    }

    // Grabs the page with its children as they stand now, so anything still animating has to be
    // settled before the call.
    bool save(const QDir &folder, const QString &name)
    {
        const bool saved = m_page.grab().save(folder.filePath(name));
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(name));
        return saved;
    }

private:
    // Both are references, and args() passes the statistic's address on to the chart, so they must
    // outlive the page. Main declares them before it, and so they are destroyed after it.
    const StockStatistic &m_statistic;
    const Stock &m_quote;
    Palette m_palette;
    QWidget m_page;
    StockChart *m_chart = nullptr;
    ChartTimeFrameWidget *m_selector = nullptr;
};

// The figures agree with tourStatistic(): 24150 - 650 is the reference price 23500, and 650 /
// 23500 is 2.77 %. Change them together.
Stock tourQuote(bool live)
{
    Stock quote;
    quote.symbol = QStringLiteral("FPT");
    quote.session = live ? QStringLiteral("LO") : QStringLiteral("ATC");
    quote.matchedPrice = 24150;
    quote.priceChange = 650;
    quote.priceChangePercent = 2.77;
    return quote;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application object is built, so it is set before that, and
    // only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tovra::loadAppFonts();
    tovra::ThemeModel::init();
    // A phone-sized page, as the page wrapper sets it in the app.
    tovra::SizeConfig::init(QSizeF(360, 720));
    tovra::loadTranslations(QStringLiteral("vi"));
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screens/chart");
    QDir().mkpath(output);
    const QDir folder(output);
    bool ok = true;

    {
        const StockStatistic statistic = tourStatistic(false);
        const Stock quote = tourQuote(false);
        ChartPage page(statistic, quote,
                       {QColor(0xFFFFFFFF), QColor(0xFF21273B), QColor(0xFF27AE60)});
        for (int position = 0; position < statistic.chartCodes.size(); ++position) {
            const QString code = statistic.chartCodes.at(position);
            page.show(position, false);
            page.holdTrackball(0.62);
            // `&=` still evaluates save() after an earlier failure, so one unwritable picture does
            // not stop the others; it only turns the exit code to 1.
            ok &= page.save(folder, QStringLiteral("line_%1_%2.png").arg(position).arg(code));
            page.releaseTrackball();
            page.show(position, true);
            page.openInfoWindow(0.8);
            ok &= page.save(folder, QStringLiteral("candle_%1_%2.png").arg(position).arg(code));
            page.closeInfoWindow();
        }
    }

    // Built before it is installed, so its base is the clock in use until now and not itself.
    TourClock clock(tovra::clock());
    tovra::setClock(&clock);
    {
        // Generated after the clock is moved, with today's prices ending at 10:30 to match it.
        const StockStatistic statistic = tourStatistic(true);
        const Stock quote = tourQuote(true);
        ChartPage page(statistic, quote,
                       {QColor(0xFFFFFFFF), QColor(0xFF21273B), QColor(0xFF27AE60)});
        page.show(0, false);
        ok &= page.save(folder, QStringLiteral("live_day.png"));
        page.holdTrackball(0.3);
        ok &= page.save(folder, QStringLiteral("live_day_trackball.png"));
        page.releaseTrackball();

        ChartPage brand(statistic, quote,
                        {QColor(0xFF224696), QColor(0xFFFFFFFF), QColor(0xFFFFFFFF)});
        brand.show(0, false);
        ok &= brand.save(folder, QStringLiteral("live_day_brand.png"));
        brand.show(2, true);
        brand.openInfoWindow(0.3);
        ok &= brand.save(folder, QStringLiteral("candle_brand.png"));
        brand.closeInfoWindow();
    }
    // The clock is a local object, so it is uninstalled before it goes out of scope. The block
    // above has already destroyed the pages that ran under it.
    tovra::setClock(nullptr);
    return ok ? 0 : 1;
}
