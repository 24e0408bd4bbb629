/*
 * Builds a stack of two pages and checks that its size hints follow the current page, not the
 * tallest one.
 */
#include "widgets/lists/fitted_page_stack.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra {
namespace {

QWidget *pageOfHeight(int height)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // Without margins the page's hint is exactly the height of its body.
    column->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(page);
    body->setFixedHeight(height);
    column->addWidget(body);
    return page;
}

TEST(FittedPageStack, TakesTheHeightOfTheCurrentPageOnly)
{
    FittedPageStack stack;
    stack.addWidget(pageOfHeight(300));
    stack.addWidget(pageOfHeight(2000));
    EXPECT_EQ(stack.sizeHint().height(), 300);
    EXPECT_EQ(stack.minimumSizeHint().height(), 300);
    // The hint has to follow at once, growing and shrinking.
    stack.setCurrentIndex(1);
    EXPECT_EQ(stack.sizeHint().height(), 2000);
    stack.setCurrentIndex(0);
    EXPECT_EQ(stack.sizeHint().height(), 300);
}

} // namespace
} // namespace tovra
