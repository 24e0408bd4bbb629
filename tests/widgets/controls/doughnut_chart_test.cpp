#include "widgets/charts/doughnut_chart.h"

#include "widgets/controls/controls_test_env.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(DoughnutChart, SlicesRunClockwiseFromTwelveInProportionBetweenHoleAndRim)
{
    DoughnutChart chart({.pieSize = 0.8, .holeSize = 0.4});
    chart.resize(200, 300); // the smaller side sets the ring: radius 80, hole 40
    chart.setSlices({{1, Qt::red, {}}, {3, Qt::blue, {}}});
    const QPoint centre(100, 150);
    EXPECT_DOUBLE_EQ(chart.outerRadius(), 80);
    struct Case
    {
        QPoint offset;
        int slice;
    };
    for (const auto &[offset, slice] : {Case{{42, -42}, 0},  // 1:30, inside the first quarter
                                        Case{{0, 60}, 1},    // 6 o'clock
                                        Case{{-60, 0}, 1},   // 9 o'clock
                                        Case{{0, 0}, -1},    // the hole
                                        Case{{30, 0}, -1},   // still the hole
                                        Case{{0, -85}, -1}}) // beyond the rim
        EXPECT_EQ(chart.sliceAt(centre + offset), slice) << offset.x() << "," << offset.y();

    QSignalSpy clicked(&chart, &DoughnutChart::sliceClicked);
    chart.show();
    QTest::mouseClick(&chart, Qt::LeftButton, {}, centre + QPoint(0, 60));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicked.count(), 1); // a click in the hole is no slice's

    chart.setSlices({{0, Qt::red, {}}});
    EXPECT_EQ(chart.sliceAt(centre + QPoint(0, 60)), -1); // nothing to share out
}

} // namespace
} // namespace tovra
