#include "widgets/charts/doughnut_chart.h"

#include "support/screenshot_folder.h"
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

// Many thin slices crowd their labels near the bottom of a short chart: each label stays whole
// inside the chart, none over another, so a comma's tail is never cut at the edge.
TEST(DoughnutChart, OutsideLabelsStayWholeInsideTheChartAndApart)
{
    DoughnutChart chart({.pieSize = 1, .holeSize = 0.65, .outsideLabels = true});
    chart.resize(540, 270);
    const double parts[] = {0.3213, 0.0211, 0.0198, 0.0187, 0.06, 0.0172, 0.0169, 0.5250};
    QList<DoughnutChartSlice> slices;
    for (const double part : parts)
        slices.append(
            {part, Qt::darkCyan, QString::number(part * 100, 'f', 2).replace(u'.', u',') + u'%'});
    chart.setSlices(slices);
    const auto labels = chart.outsideLabels();
    ASSERT_EQ(labels.size(), qsizetype(std::size(parts)));
    const QRectF area(chart.rect());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(slices.at(labels[i].slice).outsideLabel.toStdString());
        EXPECT_TRUE(area.contains(labels[i].box)) << labels[i].box.bottom() << " of " << 270;
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << "over label " << j;
    }
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.grab().save(test::screenshotFolder() + QStringLiteral("/doughnut_crowded_labels.png"));
}

} // namespace
} // namespace tovra
