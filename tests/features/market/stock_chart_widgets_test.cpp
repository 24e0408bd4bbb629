/*
 * Drives the chart widgets as a user would: it shows them, clicks or presses, waits for their
 * timers and reads back texts, positions and pixels. The time frame tests work on the row of
 * buttons, the StockChart tests on the whole chart with its header, and one test on the drawing
 * area alone. Waits are upper limits on a condition where possible, since fades and the release
 * delay run on real time. The time zone test changes the environment of the whole process, so it
 * restores the old value after each zone.
 */
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_statistic.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_button.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_area.h"

#include "candle_chart/tv_chart_widget.h"
#include "core/i18n.h"
#include "shared/datetime/datetime_helper.h"
#include "support/fake_clock.h"
#include "widgets/controls/dash.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QPointer>
#include <QScreen>
#include <QTest>

#include <ctime>

namespace tovra::market {
namespace {

// A button's position is its index here. With seven codes, position 3 is the last that scrolls to
// the start and 4 the first that scrolls to the end.
const QStringList kCodes{"1D", "1W", "1M", "3M", "1Y", "3Y", "5Y"};

// The callback keeps the pointer and appends every reported position, so the list must outlive the
// widget. The tests declare it first, which makes it the last to be destroyed.
ChartTimeFrameWidget::Args selectorArgs(QList<int> *calls, bool live = false,
                                        QColor chart = QColor(0xFF224696))
{
    return {kCodes, [calls](int position) { calls->append(position); }, chart, QColor(0xFFFFFFFF),
            live};
}

TEST(ChartTimeFrameWidget, FirstButtonReadsTodayWithTheDotWhileLive)
{
    QList<int> calls;
    ChartTimeFrameWidget live(selectorArgs(&calls, true));
    EXPECT_EQ(live.buttons().at(0)->text(), i18n(QStringLiteral("Today")));
    ASSERT_NE(live.buttons().at(0)->liveDot(), nullptr);
    EXPECT_FALSE(live.buttons().at(0)->liveDot()->isRed());
    EXPECT_EQ(live.buttons().at(1)->text(), QStringLiteral("1W"));
    EXPECT_EQ(live.buttons().at(1)->liveDot(), nullptr);

    ChartTimeFrameWidget closed(selectorArgs(&calls, false));
    EXPECT_EQ(closed.buttons().at(0)->text(), QStringLiteral("1D"));
    EXPECT_EQ(closed.buttons().at(0)->liveDot(), nullptr);

    // The white chart colour is the case that turns the dot red; the default blue above leaves it
    // as it is.
    ChartTimeFrameWidget white(selectorArgs(&calls, true, QColor(0xFFFFFFFF)));
    EXPECT_TRUE(white.buttons().at(0)->liveDot()->isRed());

    // On a rising stock the selected "Today" is filled green: its dot is the neutral one, which
    // shows there, not a green dot lost on the green.
    const QColor green(0xFF27AE60);
    ChartTimeFrameWidget rising(selectorArgs(&calls, true, green));
    // Nothing was tapped, so this relies on the first frame being selected from the start.
    ASSERT_TRUE(rising.buttons().at(0)->isSelectedFrame());
    EXPECT_NE(rising.buttons().at(0)->liveDot()->color().rgb(), green.rgb());
    EXPECT_EQ(
        rising.buttons().at(0)->liveDot()->color(),
        LiveDotAnimation::colorOfAsset(QStringLiteral("assets/animations/ic_dot_animated.json")));
}

TEST(ChartTimeFrameWidget, TapsReportTheirPositionAndScrollByHalfTheCount)
{
    QList<int> calls;
    ChartTimeFrameWidget selector(selectorArgs(&calls));
    EXPECT_EQ(selector.selectedPosition(), 0);
    const struct
    {
        int position;
        // The expected side after each tap. Position 6 comes twice, to cover a tap on the button
        // that is already selected.
        bool toEnd;
    } cases[] = {{4, true}, {3, false}, {6, true}, {6, true}, {0, false}};
    for (const auto &c : cases) {
        selector.buttons().at(c.position)->click();
        EXPECT_EQ(selector.selectedPosition(), c.position);
        EXPECT_EQ(selector.scrollsToEnd(), c.toEnd) << c.position;
        EXPECT_TRUE(selector.buttons().at(c.position)->isSelectedFrame());
    }
    // Both taps on 6 are in the list: tapping the selected frame again is still reported.
    EXPECT_EQ(calls, (QList<int>{4, 3, 6, 6, 0}));
    // The block's rebuild keeps the selection.
    selector.buttons().at(2)->click();
    selector.setArgs(selectorArgs(&calls));
    EXPECT_EQ(selector.selectedPosition(), 2);
    EXPECT_TRUE(selector.buttons().at(2)->isSelectedFrame());
}

// The block re-renders at every quote: the buttons are built again only when what they show
// changed.
TEST(ChartTimeFrameWidget, KeepsItsButtonsWhileTheirPeriodsAndSessionStay)
{
    QList<int> calls;
    ChartTimeFrameWidget selector(selectorArgs(&calls, true));
    // A QPointer turns null when its object is deleted. That shows a rebuild even if a new button
    // were to land at the same address.
    const QPointer<ChartTimeFrameButton> today = selector.buttons().at(0);
    const QPointer<const LiveDotAnimation> dot = today->liveDot();

    selector.setArgs(selectorArgs(&calls, true));
    EXPECT_TRUE(today && dot);

    // A new chart colour repaints the same buttons; white turns the session dot red.
    selector.setArgs(selectorArgs(&calls, true, QColor(0xFFFFFFFF)));
    // Stops the test before the pointer is used, should the new colour have rebuilt the row.
    ASSERT_TRUE(today);
    EXPECT_EQ(selector.buttons().at(0), today);
    EXPECT_TRUE(today->liveDot()->isRed());

    // Ending the session changes both the first button's text and its dot. The button is fetched
    // again below, because the one held in today may be gone by then.
    selector.setArgs(selectorArgs(&calls, false, QColor(0xFFFFFFFF)));
    EXPECT_EQ(selector.buttons().at(0)->text(), QStringLiteral("1D"));
    EXPECT_EQ(selector.buttons().at(0)->liveDot(), nullptr);
}

// The chip is drawn once and copied under its pulsing dot: a new colour or selection draws it
// again, as a chip built with them.
TEST(ChartTimeFrameButton, ARecolouredChipShowsAsOneBuiltSo)
{
    // Reads the pixels from the screen rather than rendering the widget anew, so a stale stored
    // picture would be seen. The window has to be exposed first.
    const auto shown = [](QWidget &widget) {
        return widget.screen()->grabWindow(widget.winId()).toImage();
    };
    ChartTimeFrameButton chip(QStringLiteral("1W"), true);
    chip.setColors(QColor(0xFF224696), QColor(0xFFFFFFFF), false);
    chip.resize(chip.sizeHint());
    chip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    QTest::qWait(100); // a few dot frames
    chip.setColors(QColor(0xFF27AE60), QColor(0xFF18191D), true);
    QTest::qWait(50);

    ChartTimeFrameButton fresh(QStringLiteral("1W"), true);
    fresh.setColors(QColor(0xFF27AE60), QColor(0xFF18191D), true);
    // Same size as the first chip, as images of different sizes never compare equal.
    fresh.resize(chip.size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    // Left of the dot the two chips are the same picture.
    const QRect label(0, 0, chip.liveDot()->x(), chip.height());
    const QImage picture = shown(chip).copy(label);
    // Two null images compare equal, so a failed grab would otherwise pass the comparison below.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, shown(fresh).copy(label));
}

TEST(ChartTimeFrameWidget, FadesInHalfASecondAfterItIsShown)
{
    QList<int> calls;
    ChartTimeFrameWidget selector(selectorArgs(&calls));
    EXPECT_TRUE(selector.isStripHidden());
    // The 2000 ms is only a limit: the wait ends as soon as the strip appears, which leaves room
    // for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !selector.isStripHidden(); }, 2000));
    // Faded in, the row draws itself directly, as any other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector.graphicsEffect() == nullptr; }, 1000));
}

// The day is added to 4 March 2024, so 1 gives 05/03, the date the touch test expects. High and
// low lie 0.2 around the price, which lets the points survive candle mode as well.
ClosePrice weekPoint(int day, double price)
{
    ClosePrice point;
    point.time = QDateTime(QDate(2024, 3, 4 + day), QTime(14, 45));
    point.price = point.open = price;
    point.high = price + 0.2;
    point.low = price - 0.2;
    point.volume = 1000;
    return point;
}

struct StockChartFixture
{
    StockChartFixture()
    {
        statistic.chartCodes = {QStringLiteral("1D"), QStringLiteral("1W")};
        statistic.stockCharts[QStringLiteral("1W")] = {weekPoint(0, 21.5), weekPoint(1, 22.5),
                                                       weekPoint(2, 22.0), weekPoint(3, 23.0)};
        Stock stock;
        stock.matchedPrice = 23500;
        args.backgroundColor = QColor(0xFFFFFFFF);
        args.color = QColor(0xFF21273B);
        args.chartColor = QColor(0xFF27AE60);
        args.framePosition = 1;
        args.frameCode = QStringLiteral("1W");
        args.quote = stock;
        // Points into this same fixture. The fixture must outlive any chart built from args, and a
        // copy of it would still refer to the original's statistic.
        args.statistic = &statistic;
        args.logoSymbol = QStringLiteral("FPT");
    }

    StockStatistic statistic;
    StockChart::Args args;
};

TEST(StockChart, TouchShowsThePointUntilShortlyAfterLifting)
{
    StockChartFixture f;
    StockChart chart(f.args);
    chart.resize(360, 260);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    EXPECT_EQ(chart.priceText(), QStringLiteral("23.500"));
    // The change is measured from the week's first close: 23.5 - 21.5 = 2, and 2 / 21.5 is 9.30
    // percent.
    EXPECT_EQ(chart.subtitleText(), QStringLiteral("2 (9,30%)"));

    StockChartArea *area = chart.area();
    ASSERT_NE(area, nullptr);
    // Asking the area for the position keeps the press on the second point whatever the layout and
    // scaling are.
    const QPoint second = area->pointAt(1).toPoint();
    QTest::mousePress(area, Qt::LeftButton, {}, second);
    // The selection is waited for, since it need not be there as soon as the press has been
    // delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.selectedPoint() == 1; }, 1000));
    EXPECT_EQ(chart.priceText(), QStringLiteral("22.500"));
    EXPECT_EQ(chart.subtitleText(), i18n(QStringLiteral("At")) + QStringLiteral(" 05/03 14:45"));

    QTest::mouseRelease(area, Qt::LeftButton, {}, second);
    // Checked straight after the release, before the event loop runs again: the point has to stay
    // for a moment and go only after the delay.
    EXPECT_EQ(chart.selectedPoint(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.selectedPoint(); }, 1000));
    EXPECT_EQ(chart.priceText(), QStringLiteral("23.500"));
}

TEST(StockChart, CandleModeAndTheFirstFrameDecorations)
{
    StockChartFixture f;
    f.args.isCandle = true;
    StockChart chart(f.args);
    chart.resize(360, 260);
    ASSERT_NE(chart.candles(), nullptr);
    EXPECT_EQ(chart.area(), nullptr);
    EXPECT_EQ(chart.referenceLine(), nullptr);

    // The same chart is given new arguments, so the candles have to be removed and the area and
    // reference line created in place. The fixture stores no 1D points, and both are expected even
    // so.
    f.args.isCandle = false;
    f.args.framePosition = 0;
    f.args.frameCode = QStringLiteral("1D");
    chart.setArgs(f.args);
    EXPECT_EQ(chart.candles(), nullptr);
    ASSERT_NE(chart.referenceLine(), nullptr);
    // The line leaves 64 pixels of the chart's 360 free, which makes it 296 wide.
    EXPECT_EQ(chart.referenceLine()->width(), 360 - 64);
    // Outside a live session the first frame has no live dot.
    ASSERT_NE(chart.area(), nullptr);
    EXPECT_EQ(chart.area()->liveDot(), nullptr);
}

/// Runs with the process in time zone `zone`, then puts the previous one back.
class ProcessTimeZone
{
public:
    explicit ProcessTimeZone(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
    {
        // Changing the variable is not enough: tzset makes the C library read it again. Both act
        // on the whole process, so no other thread should be working with local time meanwhile.
        qputenv("TZ", zone);
        tzset();
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later
    // tests do not inherit the zone.
    ~ProcessTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // qgetenv returns an empty array both for an unset and for an empty variable. This flag tells
    // the two apart, so that an unset TZ is removed again instead of being set to nothing.
    bool m_had;
    QByteArray m_previous;
};

// A live morning drawn on a computer outside Vietnam: the points stand at their Vietnamese
// clock times, the dot on the last one in the colour of its asset.
TEST(StockChart, LiveDayKeepsVietnamsHoursInAnyTimeZone)
{
    for (const char *zone : {"UTC", "America/New_York", "Asia/Ho_Chi_Minh"}) {
        SCOPED_TRACE(zone);
        // Declared before the clock and the chart, so it is destroyed after them and the zone
        // holds for their whole life.
        const ProcessTimeZone local(zone);
        const QDate day(2024, 3, 4);
        // Reads the hour and minute as Vietnamese time, whatever the process zone is, and returns
        // seconds since the epoch.
        const auto vnSeconds = [&](int hour, int minute) {
            return QDateTime(day, QTime(hour, minute), datetime_helper::locationVN())
                .toSecsSinceEpoch();
        };
        // The fake clock takes milliseconds, hence the factor. It stands at 10:30, half an hour
        // after the last tick.
        test::FakeClock clock(vnSeconds(10, 30) * 1000);
        StockStatistic statistic;
        statistic.chartCodes = {QStringLiteral("1D")};
        statistic.refPrice = QStringLiteral("25000");
        statistic.ceilPrice = QStringLiteral("26750");
        statistic.floorPrice = QStringLiteral("23250");
        QList<ClosePrice> raw;
        const struct
        {
            int hour, minute;
            double price;
        } ticks[] = {{9, 0, 25.0}, {9, 15, 25.4}, {9, 30, 24.6}, {10, 0, 25.1}};
        for (const auto &t : ticks)
            raw.append(ClosePrice::fromJsonBE(
                {{"timeline", vnSeconds(t.hour, t.minute)}, {"price", t.price}}));
        statistic.addStockPrices({QStringLiteral("1D"), raw});

        Stock quote;
        // Agrees with the last tick, 25.1, once the factor of a thousand between quote and points
        // is applied.
        quote.matchedPrice = 25100;
        quote.session = QStringLiteral("LO");
        // Designated initializers must follow the order in which Args declares its fields, so a
        // new field has to be put in at its own place.
        StockChart chart({.backgroundColor = QColor(0xFFFFFFFF),
                          .color = QColor(0xFF21273B),
                          .framePosition = 0,
                          .quote = quote,
                          .chartColor = QColor(0xFF27AE60),
                          .frameCode = QStringLiteral("1D"),
                          .statistic = &statistic,
                          .logoSymbol = QStringLiteral("FPT"),
                          .liveDotPath = QStringLiteral("assets/animations/red_dot_amin.json")});
        chart.resize(360, 260);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

        StockChartArea *area = chart.area();
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->liveDot(), nullptr);
        // The chart is green and the asset red, which proves that the dot takes its colour from
        // the asset and not from the line. Only the colour is compared, without alpha.
        EXPECT_EQ(area->liveDot()->color().rgb(), QColor(0xFFFF5959).rgb());
        const QList<ClosePrice> &series = chart.chartSeries().series;
        ASSERT_GE(series.size(), 3);
        // Ten o'clock is a sixth of the way through the session; the points go left to right.
        const double width = area->width();
        // The session is six hours long, so 10:00, one hour after the opening, stands at 1/6 of
        // the width, within a pixel.
        EXPECT_NEAR(area->pointAt(int(series.size() - 1)).x(), width / 6, 1);
        for (int i = 1; i < series.size(); ++i)
            EXPECT_GT(area->pointAt(i).x(), area->pointAt(i - 1).x()) << i;
        EXPECT_GE(area->pointAt(0).x(), 0);
        const QPoint dot = area->liveDot()->geometry().center();
        // The tolerance is wider than for the point itself, because the centre of a widget falls
        // on whole pixels.
        EXPECT_NEAR(dot.x(), width / 6, 2);

        // The high and the low each mark their own point.
        QList<double> marked;
        for (int i = 0; i < series.size(); ++i)
            if (series.at(i).isHighLowPoint)
                marked.append(area->pointAt(i).x());
        ASSERT_EQ(marked.size(), 2);
        // The high 25.4 is at 9:15 and the low 24.6 at 9:30. Fifteen minutes of six hours are 1/24
        // of the width, well over the 1/50 asked for; marks that fell on one point would fail.
        EXPECT_GT(std::abs(marked.at(0) - marked.at(1)), width / 50);
        // Their labels stay inside the chart: the high one over its point, the low one under
        // it, where the line that rises on both sides of a low does not cross it.
        for (int i = 0; i < series.size(); ++i) {
            if (!series.at(i).isHighLowPoint)
                continue;
            const QRectF label = area->pointLabelRect(i);
            EXPECT_GE(label.left(), 0) << i;
            EXPECT_LE(label.right(), width) << i;
            EXPECT_LE(label.bottom(), area->height()) << i;
            // The price 25.0 lies between the two marked ones, so it tells the low, 24.6, from the
            // high, 25.4.
            if (series.at(i).price < 25.0)
                EXPECT_GE(label.top(), area->pointAt(i).y()) << "low " << i;
            else
                EXPECT_LE(label.bottom(), area->pointAt(i).y()) << "high " << i;
        }
    }
}

// The pulsing dot repaints its own few pixels over the chart drawn once, not the chart.
TEST(StockChartArea, TheLiveDotPulsesOverAChartDrawnOnce)
{
    StockChartArea::Args args;
    const QDateTime open(QDate(2024, 3, 4), QTime(9, 0));
    for (int minute = 0; minute < 4; ++minute) {
        ClosePrice point;
        point.time = open.addSecs(minute * 600);
        // The remainder is taken first, so the prices alternate between 25.0 and 25.4, inside the
        // bounds set below.
        point.price = 25.0 + minute % 2 * 0.4;
        args.series.append(point);
    }
    args.lowerBound = 24.0;
    args.upperBound = 26.0;
    args.isLive = true;
    args.dayStart = open;
    args.dayEnd = open.addSecs(6 * 3600);
    args.chartColor = QColor(0xFF27AE60);
    args.foregroundColor = QColor(0xFF21273B);
    args.backgroundColor = QColor(0xFFFFFFFF);
    args.liveDotColor = QColor(0xFF27AE60);
    StockChartArea area(args);
    area.resize(360, 120);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto *dot = area.findChild<LiveDotAnimation *>();
    ASSERT_NE(dot, nullptr);
    // The key is 0 until the chart has been drawn for the first time, so it must not be read
    // before that.
    QTRY_VERIFY(area.pictureKey() != 0);
    const qint64 drawn = area.pictureKey();

    for (const double progress : {0.2, 0.5, 0.9}) {
        dot->setProgress(progress);
        // Lets the repaint requested by each progress step happen, so that a wrongly redrawn chart
        // would have changed the key by now.
        QCoreApplication::processEvents();
    }
    // Paints at once and only under the dot; the chart's picture has to be reused for it.
    area.repaint(dot->geometry());
    EXPECT_EQ(area.pictureKey(), drawn);

    // A new colour or size draws the chart again.
    area.setChartColor(QColor(0xFFEB5757));
    // repaint paints before it returns, so the key read next belongs to the recoloured picture.
    area.repaint();
    const qint64 recoloured = area.pictureKey();
    EXPECT_NE(recoloured, drawn);
    area.resize(300, 100);
    area.repaint();
    EXPECT_NE(area.pictureKey(), recoloured);
}

// A missing asset falls back to green, the same value as the green file. That row alone could not
// show that files are read; the yellow, white and red ones do. The odd spellings are part of the
// asset names.
TEST(StockChart, LiveDotColourFollowsItsAsset)
{
    const struct
    {
        const char *asset;
        QRgb color;
    } cases[] = {{"assets/animations/green_dot_amin.json", 0xFF27AE60},
                 {"assets/animations/yellow_dot_anim.json", 0xFFEAA400},
                 {"assets/animations/ic_dot_animated.json", 0xFFFFFFFF},
                 {"assets/animations/ic_dot_animated_red.json", 0xFFDD3947},
                 {"assets/animations/missing.json", 0xFF27AE60}};
    for (const auto &c : cases)
        EXPECT_EQ(LiveDotAnimation::colorOfAsset(QLatin1String(c.asset)).rgb(), c.color) << c.asset;
}

} // namespace
} // namespace tovra::market
