/*
 * Checks which press and release pairs a TapArea counts as a tap, that the tap callback may
 * destroy the area, and that a press does not reach the widget behind it.
 */
#include "widgets/controls/tap_area.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra {
namespace {

/// Taps count only in the top half, as a control with a header does.
class HeaderTapArea final : public TapArea
{
public:
    using TapArea::TapArea;

protected:
    // With the 40 px height used below, y = 10 counts and y = 30 does not, since the limit is 20.
    bool acceptsTapAt(const QPoint &point) const override { return point.y() < height() / 2; }
};

void release(QWidget &area, Qt::MouseButton button, QPoint press, QPoint at)
{
    QTest::mousePress(&area, button, {}, press);
    QTest::mouseRelease(&area, button, {}, at);
}

TEST(TapArea, ALeftPressAndReleaseInsideIsOneTap)
{
    struct Case
    {
        const char *name;
        Qt::MouseButton button;
        QPoint releaseAt;
        int taps;
    };
    // The press point is the same accepted one throughout, so the button and the release point
    // decide. x = 150 lies outside the 100 px width; y = 30 is inside the area but below its
    // header half.
    for (const Case &c : {Case{"left inside", Qt::LeftButton, {50, 10}, 1},
                          Case{"right inside", Qt::RightButton, {50, 10}, 0},
                          Case{"dragged out", Qt::LeftButton, {150, 10}, 0},
                          Case{"outside the header", Qt::LeftButton, {50, 30}, 0}}) {
        int taps = 0;
        HeaderTapArea area([&taps] { ++taps; });
        area.resize(100, 40);
        area.show();
        release(area, c.button, {50, 10}, c.releaseAt);
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

TEST(TapArea, ATapMayDeleteTheArea)
{
    auto *area = new TapArea;
    QPointer<TapArea> guard(area);
    // The callback runs while the area is still handling the release, so the area must not touch
    // its own members afterwards.
    area->setOnTap([area] { delete area; });
    area->resize(100, 40);
    area->show();
    release(*area, Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_TRUE(guard.isNull());
}

/// Counts the presses that reach it.
class PressCounter final : public QWidget
{
public:
    int presses = 0;

protected:
    // Qt passes a mouse press that a child ignores on to its parent, so a count of 0 shows that
    // the area accepted it.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TEST(TapArea, AnAreaOnAPressablePageKeepsThePressToItself)
{
    PressCounter page;
    page.resize(200, 100);
    int taps = 0;
    auto *area = new TapArea([&taps] { ++taps; }, &page);
    area->setGeometry(0, 0, 100, 40);
    page.show();
    release(*area, Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(page.presses, 0);
}

} // namespace
} // namespace tovra
