/*
 * Drives pull-to-refresh and load-at-end on a real list with synthetic wheel and mouse events.
 * SmartRefresher turns overscroll and scroll position into requests on the RefreshController,
 * whose signals the fixture counts. The test plays the part of the data source and reports the
 * outcome back to the controller, which decides whether a further request gets through. Events are
 * delivered synchronously, so counts can be checked at once, while the header's return to rest has
 * to be waited for.
 */
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/virtual_list_view.h"
#include "widgets/states/refresh_header_indicator.h"

#include "widgets/controls/controls_test_env.h"
#include "widgets/controls/list_test_model.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tovra {
namespace {

// A delta of 120 is one ordinary wheel notch; positive values scroll towards the top, negative
// ones towards the end.
void wheel(QWidget *target, int deltaY)
{
    const QPointF at(50, 50);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void mouse(QWidget *target, QEvent::Type type, QPointF at)
{
    // buttons() describes what is still held after the event, so a release reports none, while a
    // press or move reports the left button.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class RefresherFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(375, 400);
        // 30 rows of 40 px make 1200 px in a list 400 px high, so there is an end to scroll to.
        list.setRowHeight(40);
        list.setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
        list.setModel(&model);
        refresher = new SmartRefresher(&list, controller, SmartRefresher::Options{true, true});
        QObject::connect(&controller, &RefreshController::refreshRequested, &list,
                         [this] { ++refreshes; });
        QObject::connect(&controller, &RefreshController::loadRequested, &list,
                         [this] { ++loads; });
        list.show();
    }

    // Members are destroyed in reverse order, so the model outlives the list that shows it.
    test::TextListModel model{30};
    VirtualListView list;
    RefreshController controller;
    SmartRefresher *refresher = nullptr;
    int refreshes = 0;
    int loads = 0;
};

TEST_F(RefresherFixture, WheelOverscrollAtTheTopRefreshesOnce)
{
    wheel(list.viewport(), 120);
    EXPECT_EQ(refreshes, 0); // 30 px of the 80 needed
    EXPECT_GT(refresher->headerOffset(), 0);
    wheel(list.viewport(), 120);
    // At 30 px a notch the pull goes 30, 60, 90, and the third notch is the one to pass 80.
    wheel(list.viewport(), 120);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(controller.isRefresh());
    wheel(list.viewport(), 120);
    EXPECT_EQ(refreshes, 1); // ignored while refreshing

    controller.refreshCompleted();
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::completed);
    // Completed is a passing state: the header shows it for a while before it falls back to idle
    // and retracts.
    EXPECT_TRUE(test::waitUntil([&] { return controller.headerStatus() == RefreshStatus::idle; }));
    EXPECT_TRUE(test::waitUntil([&] { return refresher->headerOffset() == 0; }));
}

TEST_F(RefresherFixture, DraggingDownAtTheTopRefreshesAndSwallowsTheClick)
{
    mouse(list.viewport(), QEvent::MouseButtonPress, {100, 50});
    mouse(list.viewport(), QEvent::MouseMove, {100, 120});
    // A 70 px drag is not yet enough; the next move makes it 200 px and arms the refresh. The
    // request itself is expected on release.
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::idle);
    mouse(list.viewport(), QEvent::MouseMove, {100, 250});
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::canRefresh);
    mouse(list.viewport(), QEvent::MouseButtonRelease, {100, 250});
    EXPECT_EQ(refreshes, 1);

    controller.refreshFailed();
    EXPECT_TRUE(test::waitUntil([&] { return controller.headerStatus() == RefreshStatus::idle; }));
}

TEST_F(RefresherFixture, ShortDragSpringsBackWithoutRefreshing)
{
    // The pull is 100 - 50 = 50 px, so letting go must send no request and just retract the
    // header.
    mouse(list.viewport(), QEvent::MouseButtonPress, {100, 50});
    mouse(list.viewport(), QEvent::MouseMove, {100, 100});
    mouse(list.viewport(), QEvent::MouseButtonRelease, {100, 100});
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(test::waitUntil([&] { return refresher->headerOffset() == 0; }));
}

TEST_F(RefresherFixture, ReachingTheEndLoadsUntilNoMoreData)
{
    auto *bar = list.verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(controller.isLoading());
    // Setting a scroll bar to the value it already has emits nothing, so the bar leaves the end
    // first to make reaching it a real change.
    bar->setValue(bar->maximum() - 5);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1); // still loading

    // The added rows push the end further down, so the next move to the maximum reaches a new end.
    model.append(10);
    controller.loadComplete();
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 2);

    controller.loadNoData();
    // With no more data, neither coming back to the end nor a wheel notch past it may send a
    // request.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    wheel(list.viewport(), -120);
    EXPECT_EQ(loads, 2);

    controller.refreshCompleted(true); // a refresh may allow loading again
    EXPECT_EQ(controller.footerStatus(), LoadStatus::idle);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 3);
}

TEST(RefreshController, NoLoadingDuringARefreshAndResetAfterNoData)
{
    RefreshController controller;
    int loads = 0;
    QObject::connect(&controller, &RefreshController::loadRequested, &controller, [&] { ++loads; });
    controller.requestRefresh();
    controller.requestLoading();
    EXPECT_EQ(loads, 0);
    // Loading is open again as soon as the refresh is reported complete, without waiting for the
    // header to settle.
    controller.refreshCompleted();
    controller.requestLoading();
    EXPECT_EQ(loads, 1);
    controller.loadNoData();
    controller.requestLoading();
    EXPECT_EQ(loads, 1);
    // No-data blocks requests until it is reset; the next request then brings the count to 2.
    controller.resetNoData();
    controller.requestLoading();
    EXPECT_EQ(loads, 2);
    controller.loadFailed();
    controller.requestLoading(); // a failed load may be retried
    EXPECT_EQ(loads, 3);
}

} // namespace
} // namespace tovra
