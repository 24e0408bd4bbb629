/*
 * Drives a toast service over a real top-level widget, reading the toast's geometry and lifetime
 * back through guarded pointers. One test walks a toast through placement, window resize,
 * replacement and explicit closing; the other leaves it to expire. Both set the size configuration
 * and hand the window over before the first toast is asked for.
 */
#include "features/watch_list_v2/ui/toast_service.h"

#include "features/watch_list_v2/ui/add_watch_list_failure.h"
#include "shared/layout/size_config.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::watch_list_v2 {
namespace {

TEST(ToastService, AFailureSpansTheBottomOfTheWindowReplacesTheLastAndCloses)
{
    SizeConfig::init(QSizeF(375, 812));
    QWidget window;
    window.resize(400, 800);
    window.show();
    ToastService toasts;
    toasts.init(&window);

    toasts.showToast(QStringLiteral("Số lượng sản phẩm theo dõi tối đa là 20 mục."), 3000);
    QPointer<AddWatchListFailure> first = toasts.shownToast();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    const int side = int(SizeConfig::horizontalPadding());
    EXPECT_EQ(first->geometry().left(), side);
    EXPECT_EQ(first->geometry().width(), 400 - 2 * side);
    // QRect::bottom() is top + height - 1, so adding 1 gives the real lower edge: 790 in an 800
    // high window.
    EXPECT_EQ(first->geometry().bottom() + 1, 800 - 10);

    window.resize(400, 700);
    EXPECT_EQ(first->geometry().bottom() + 1, 700 - 10) << "it follows the window";

    toasts.showToast(QStringLiteral("Vui lòng bỏ chọn bớt 1 mục để tiếp tục."), 3000);
    ASSERT_TRUE(toasts.shownToast());
    EXPECT_EQ(toasts.shownToast()->message(),
              QStringLiteral("Vui lòng bỏ chọn bớt 1 mục để tiếp tục."));
    // Passes whether the old toast is already deleted or merely hidden.
    EXPECT_TRUE(!first || !first->isVisible()) << "one toast at a time";

    QPointer<AddWatchListFailure> second = toasts.shownToast();
    toasts.close();
    EXPECT_FALSE(second && second->isVisible());
    // Deferred deletes are posted events; sending them here destroys the toast without running an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    EXPECT_EQ(toasts.shownToast(), nullptr);
}

TEST(ToastService, AFailureGoesByItselfAfterItsTime)
{
    SizeConfig::init(QSizeF(375, 812));
    QWidget window;
    window.resize(400, 800);
    ToastService toasts;
    toasts.init(&window);
    toasts.showToast(QStringLiteral("Đã có lỗi"), 50);
    QPointer<AddWatchListFailure> shown = toasts.shownToast();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown; }, 2000));
}

} // namespace
} // namespace tovra::watch_list_v2
