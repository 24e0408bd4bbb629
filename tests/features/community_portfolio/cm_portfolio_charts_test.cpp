/*
 * Checks the balance chart's axis range and its trackball, and the portfolio chart's labels and
 * size. The balance history is built through fromJson, and mouse events are sent straight to the
 * widget at the positions it reports for its points, so the test does not rely on pixel numbers of
 * its own.
 */
#include "features/community_portfolio/ui/widgets/cm_balance_chart.h"
#include "features/community_portfolio/ui/widgets/cm_portfolio_chart.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

namespace tovra::community_portfolio {
namespace {

CmBalancePeriod periodOf(std::initializer_list<double> values)
{
    qint64 time = 1797397200; // 2026-12-16 12:00 in Vietnam
    nlohmann::ordered_json answer = nlohmann::ordered_json::array();
    for (const double value : values) {
        answer.push_back({{"time", time}, {"value", value}});
        time += 3600;
    }
    return CmBalancePeriod::fromJson(answer, CmBalancePeriodType::oneDay);
}

TEST(CmBalanceChart, TheValueAxisLeavesRoomBelowAndAboveTheHistory)
{
    // The lowest value stands in the middle, so the range must come from all points: 100 gives 99
    // and 400 gives 402.
    CmBalanceChart chart(CmBalanceChart::Args{periodOf({200, 100, 400}), {}, {}});
    EXPECT_DOUBLE_EQ(chart.axisMinimum(), 99);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 402);
    CmBalanceChart empty(CmBalanceChart::Args{CmBalancePeriod{}, {}, {}});
    EXPECT_DOUBLE_EQ(empty.axisMinimum(), 0);
    EXPECT_DOUBLE_EQ(empty.axisMaximum(), 0);
}

TEST(CmBalanceChart, TheTrackballReportsThePointsItPassesAndGoesAfterTheRelease)
{
    test::FakeClock clock;
    QList<double> reported;
    int releases = 0;
    CmBalanceChart chart(CmBalanceChart::Args{
        periodOf({200, 100, 400}),
        [&](const CmBalancePoint &point) { reported.append(point.value); }, [&] { ++releases; }});
    chart.resize(300, 100);
    chart.show();

    QTest::mousePress(&chart, Qt::LeftButton, {}, chart.pointPosition(0).toPoint());
    // A move has no button of its own; the held left button goes into the second button argument,
    // which marks this as a drag.
    QMouseEvent drag(QEvent::MouseMove, chart.pointPosition(2),
                     chart.mapToGlobal(chart.pointPosition(2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &drag);
    // The jump from the first point to the third skips 100, since points between two events are
    // not reported.
    EXPECT_EQ(reported, (QList<double>{200, 400}));
    EXPECT_EQ(chart.trackballIndex(), 2);
    EXPECT_EQ(chart.trackballLabel(), QStringLiteral("16/12 14:00"));

    QTest::mouseRelease(&chart, Qt::LeftButton, {}, chart.pointPosition(2).toPoint());
    EXPECT_EQ(releases, 1);
    // The release alone does not hide it; the fake clock has to pass the delay first.
    EXPECT_TRUE(chart.trackballIndex().has_value());
    clock.advance(CmBalanceChart::kTrackballHideDelay);
    EXPECT_FALSE(chart.trackballIndex().has_value());
    EXPECT_TRUE(chart.trackballLabel().isEmpty());
}

TEST(CmPortfolioChart, SlicesAreLabelledInPerCentAndNoItemsTakeNoRoom)
{
    EXPECT_EQ(CmPortfolioChart::sliceLabel({Qt::red, QStringLiteral("Ngân hàng"), {}, 0.1234}),
              QStringLiteral("12,34%"));
    CmPortfolioChart empty(QList<CmPortfolioChartItem>{});
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    // Zero for the maximum too, so a layout cannot stretch the empty chart.
    EXPECT_EQ(empty.maximumSize(), QSize(0, 0));
    CmPortfolioChart chart(
        QList<CmPortfolioChartItem>{{Qt::red, QStringLiteral("Ngân hàng"), {}, 0.6},
                                    {Qt::blue, QStringLiteral("Khác"), {}, 0.4}});
    EXPECT_GT(chart.sizeHint().height(), 0);
}

} // namespace
} // namespace tovra::community_portfolio
