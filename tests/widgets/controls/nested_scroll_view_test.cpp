/*
 * Checks how one scroll distance is shared between stacked headers and the list beneath them, then
 * covers the tab bar and the toast. The fixture stacks a collapsing header, a scrolling one and a
 * tab bar over two lists; its tests push distances through scrollBy and read back header
 * rectangles, the outer offset and the list's scroll bar. Scrolling down uses up the headers
 * before the list moves, and scrolling back unwinds the list first. A floating header follows
 * another rule and has its own test.
 */
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/toast.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/lists/virtual_list_view.h"

#include "widgets/controls/controls_test_env.h"
#include "widgets/controls/list_test_model.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra {
namespace {

class NestedScrollFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(375, 600);
        view.addHeader(new QWidget, NestedScrollView::HeaderMode::collapsing, 200, 56); // title
        view.addHeader(new QWidget, NestedScrollView::HeaderMode::scrolling, 100);      // summary
        tabs = new TovraTabBar({QStringLiteral("Cổ phiếu"), QStringLiteral("Chứng quyền")});
        first = new VirtualListView;
        second = new VirtualListView;
        for (auto *list : {first, second}) {
            list->setRowHeight(40);
            list->setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
            // Both lists show the same model, so a difference between their scroll values comes
            // from the views alone.
            list->setModel(&model);
        }
        // The tab bar comes after the two headers added above, so headerRect(2) is its rectangle.
        view.setTabPages(tabs, {first, second});
        view.show();
    }

    // Declared before the view so that it is destroyed after it: the lists inside the view still
    // point at this model.
    test::TextListModel model{200};
    NestedScrollView view; // owns the pages
    VirtualListView *first = nullptr;
    VirtualListView *second = nullptr;
    TovraTabBar *tabs = nullptr;
};

TEST_F(NestedScrollFixture, HeadersGoFirstThenTheBodyScrolls)
{
    // The collapsing header gives up 200 - 56 = 144 and the scrolling one its whole 100.
    EXPECT_EQ(view.outerExtent(), 144 + 100);
    EXPECT_EQ(view.headerRect(0).height(), 200);
    view.scrollBy(100);
    EXPECT_EQ(view.headerRect(0).height(), 100); // collapsing shrinks
    EXPECT_EQ(first->verticalScrollBar()->value(), 0);
    view.scrollBy(100);
    EXPECT_EQ(view.headerRect(0).height(), 56); // down to its minimum
    // Of the 200 scrolled so far, 144 went into collapsing the title; the other 56 come off this
    // header's 100.
    EXPECT_EQ(view.headerRect(1).height(), 44); // the scrolling header leaves
    view.scrollBy(300);
    EXPECT_EQ(view.outerOffset(), 244);
    EXPECT_EQ(view.headerRect(1).height(), 0);
    EXPECT_EQ(view.headerRect(2).height(), 44); // the pinned tab bar stays
    EXPECT_EQ(view.headerRect(2).top(), 56);
    // 500 were scrolled in total and the headers took 244, which leaves 256 for the list.
    EXPECT_EQ(first->verticalScrollBar()->value(), 256);
    // The title's minimum of 56 plus the 44 of the tab bar.
    EXPECT_EQ(view.bodyRect().top(), 100);
}

TEST_F(NestedScrollFixture, ScrollingBackReturnsTheBodyToItsTopBeforeTheHeaders)
{
    view.scrollBy(400);
    view.scrollBy(-100);
    EXPECT_EQ(view.outerOffset(), 244);
    EXPECT_EQ(first->verticalScrollBar()->value(), 56);
    view.scrollBy(-100);
    EXPECT_EQ(first->verticalScrollBar()->value(), 0);
    // The list had 56 left to give back, so the other 44 of this step reopen the headers: 244 - 44
    // = 200.
    EXPECT_EQ(view.outerOffset(), 200);
    view.scrollBy(-1000);
    EXPECT_EQ(view.outerOffset(), 0);
    EXPECT_EQ(view.headerRect(0).height(), 200);
}

TEST_F(NestedScrollFixture, TabPagesKeepTheirOwnScroll)
{
    view.scrollBy(400);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.currentPage(), second);
    EXPECT_EQ(second->verticalScrollBar()->value(), 0);
    // The headers are still fully scrolled away after the switch, so all 80 go to the second list.
    view.scrollBy(80);
    EXPECT_EQ(second->verticalScrollBar()->value(), 80);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(first->verticalScrollBar()->value(), 156);
}

TEST(NestedScrollView, FloatingHeaderReturnsOnAnyScrollBack)
{
    test::TextListModel model(200);
    NestedScrollView view;
    auto *list = new VirtualListView;
    list->setRowHeight(40);
    list->setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
    list->setModel(&model);
    view.resize(375, 600);
    view.addHeader(new QWidget, NestedScrollView::HeaderMode::floating, 60);
    view.setBody(list);
    view.scrollBy(500);
    EXPECT_EQ(view.headerRect(0).height(), 0);
    // The list moves by the full 500: the floating header's 60 are not taken out of it.
    EXPECT_EQ(list->verticalScrollBar()->value(), 500);
    view.scrollBy(-30);
    EXPECT_EQ(view.headerRect(0).height(), 30); // back while the list is far from its top
    // The same 30 both reveal the header and move the list back.
    EXPECT_EQ(list->verticalScrollBar()->value(), 470);
}

TEST(TovraTabBar, TapSelectsTheTabUnderThePointer)
{
    TovraTabBar bar({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    bar.resize(300, 44);
    bar.show();
    QList<int> changes;
    QObject::connect(&bar, &TovraTabBar::currentChanged, &bar, [&](int i) { changes.append(i); });
    // Three tabs share 300 pixels, so x = 250 falls in the last one, which spans 200 to 300.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(250, 20));
    EXPECT_EQ(bar.currentIndex(), 2);
    bar.setCurrentIndex(2);
    // Neither picking the current tab again nor an index past the end may emit a change, so the
    // click's signal stays the only one.
    bar.setCurrentIndex(9);
    EXPECT_EQ(changes, QList<int>{2});
    EXPECT_EQ(bar.tabRect(1), QRectF(100, 0, 100, 44));
}

TEST(Toast, ShowsOverTheWindowThenGoesAndReplacesTheOldOne)
{
    QWidget window;
    window.resize(375, 812);
    window.show();
    QPointer<Toast> first = Toast::show(&window, QStringLiteral("Đã sao chép"), 100);
    QPointer<Toast> second = Toast::show(&window, QStringLiteral("Đã lưu"), 100);
    // A QPointer turns null when its object is destroyed, which is how the test sees a toast go.
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull(); }));
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->parentWidget(), &window);
    EXPECT_LT(second->geometry().bottom(), 812);
    // Half of the window's 375 is 187.5, hence the tolerance of one pixel.
    EXPECT_NEAR(second->geometry().center().x(), 187, 1);
    EXPECT_TRUE(test::waitUntil([&] { return second.isNull(); }, 3000));
}

} // namespace
} // namespace tovra
