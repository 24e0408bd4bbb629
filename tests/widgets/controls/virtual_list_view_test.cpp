/*
 * Drives a list that keeps widgets only for the rows in or near the viewport and checks which rows
 * exist, what they show and where they stand. The fixture gives a 400 pixel high view with rows of
 * 40 over 5000 entries, so expected numbers follow by simple arithmetic. Scrolling goes through
 * the vertical scroll bar, and model changes reach the rows through the view's own updates.
 */
#include "widgets/lists/virtual_list_view.h"

#include "widgets/controls/controls_test_env.h"
#include "widgets/controls/list_test_model.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace tovra {
namespace {

class VirtualListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(375, 400);
        list.setRowHeight(40);
        list.setOverscan(1);
        list.setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
        list.show();
        // The model comes last, so the first rows are built with the height, overscan and factory
        // already in place.
        list.setModel(&model);
    }

    test::TextRow *row(int index) const
    {
        // The cast is valid because the factory makes nothing but TextRow; a row without a widget
        // stays null through it.
        return static_cast<test::TextRow *>(list.rowWidget(index));
    }

    // Declared before the list, so it is destroyed after it and the view never outlives its model.
    test::TextListModel model{5000};
    VirtualListView list;
};

TEST_F(VirtualListFixture, CreatesRowsOnlyForTheVisibleRange)
{
    // 400 / 40 = 10 visible rows plus one overscan row below.
    EXPECT_EQ(list.firstVisibleRow(), 0);
    // The last row counts the overscan: indexes 0 to 10 are 11 widgets. Nothing is added above, as
    // row 0 is already the first.
    EXPECT_EQ(list.lastVisibleRow(), 10);
    EXPECT_EQ(list.createdRowWidgets(), 11);
    EXPECT_EQ(list.contentHeight(), 5000 * 40);
    ASSERT_NE(row(3), nullptr);
    EXPECT_EQ(row(3)->text(), QStringLiteral("row 3"));
    EXPECT_EQ(row(3)->geometry(), QRect(0, 120, list.viewport()->width(), 40));
    EXPECT_EQ(list.rowWidget(200), nullptr);
}

TEST_F(VirtualListFixture, ReusesRowWidgetsWhileScrolling)
{
    // A step of 173 is four rows and 13 pixels, so most stops cut through a row instead of landing
    // on its edge.
    for (int y = 0; y < 100000; y += 173)
        list.verticalScrollBar()->setValue(y);
    // A window of 400 pixels cut mid-row touches 11 rows; one overscan row at each end makes 13,
    // and the limit leaves one spare. Creating widgets per scroll step would pass it quickly.
    EXPECT_LE(list.createdRowWidgets(), 14);
    const int first = list.firstVisibleRow();
    ASSERT_NE(row(first + 2), nullptr);
    EXPECT_EQ(row(first + 2)->text(), QStringLiteral("row %1").arg(first + 2));
    EXPECT_EQ(row(first + 2)->y(), list.rowTop(first + 2) - list.verticalScrollBar()->value());
}

TEST_F(VirtualListFixture, DataChangesRebindOnlyVisibleRowsOncePerTurn)
{
    // Showing the list has already bound rows, so the count starts afresh here.
    list.resetBindCount();
    for (int i = 0; i < 50; ++i)
        model.setText(2, QStringLiteral("tick %1").arg(i));
    model.setText(4000, QStringLiteral("far away"));
    EXPECT_EQ(list.bindCount(), 0); // coalesced until the event loop turns
    test::waitUntil([&] { return list.bindCount() > 0; });
    // Fifty changes to row 2 make one bind with the last text, and the change to row 4000, which
    // has no widget, adds none.
    EXPECT_EQ(list.bindCount(), 1);
    EXPECT_EQ(row(2)->text(), QStringLiteral("tick 49"));

    list.scrollToRow(4000);
    EXPECT_EQ(row(4000)->text(), QStringLiteral("far away"));
}

TEST_F(VirtualListFixture, InsertedRowsExtendTheContentAndSignalTheEndOnce)
{
    int ends = 0;
    QObject::connect(&list, &VirtualListView::reachedEnd, &list, [&] { ++ends; });
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    // One pixel back from the end must not signal again; only growth of the content makes a
    // further signal possible, as the second half checks.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() - 1);
    EXPECT_EQ(ends, 1);
    model.append(10);
    EXPECT_EQ(list.contentHeight(), 5010 * 40);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(row(5009)->text(), QStringLiteral("row 5009"));
}

TEST(VirtualListView, VariableHeightsPlaceRowsByTheirOffsets)
{
    test::TextListModel model(100);
    VirtualListView list;
    list.resize(300, 200);
    list.setRowHeightFunction([](const QModelIndex &index) { return index.row() % 2 ? 30 : 50; });
    list.setRowFactory([](QWidget *parent) { return new test::TextRow(parent); });
    list.setModel(&model);
    EXPECT_EQ(list.rowTop(3), 50 + 30 + 50);
    EXPECT_EQ(list.rowHeightAt(3), 30);
    EXPECT_EQ(list.contentHeight(), 50 * 50 + 50 * 30);
    // Row 10 starts at 5 * 50 + 5 * 30 = 400. The first row may lie above it because of overscan,
    // so the check allows less than 10.
    list.verticalScrollBar()->setValue(list.rowTop(10));
    EXPECT_LE(list.firstVisibleRow(), 10);
    EXPECT_NE(list.rowWidget(10), nullptr);
}

} // namespace
} // namespace tovra
