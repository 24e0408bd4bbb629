#include "widgets/lists/scroll_page.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra {
namespace {

// The page behind the scroll column paints red; the column must not cover it.
class RedPage final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};

QRgb cornerOf(QWidget &page)
{
    page.resize(200, 200);
    page.show();
    QImage shot(page.size(), QImage::Format_ARGB32);
    page.render(&shot);
    return shot.pixel(190, 190);
}

TEST(ScrollPage, ThePageBackgroundShowsThroughTheColumnAndAReplacedOne)
{
    RedPage page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollPage({}, &page);
    layout->addWidget(scroll);
    scroll->column()->addWidget(new QLabel(QStringLiteral("a")));
    EXPECT_FALSE(scroll->content()->autoFillBackground());
    EXPECT_EQ(cornerOf(page), QColor(Qt::red).rgb());

    scroll->setContent(new QWidget);
    EXPECT_FALSE(scroll->content()->autoFillBackground());
    EXPECT_EQ(cornerOf(page), QColor(Qt::red).rgb());
}

TEST(ScrollPage, ColumnFollowsTheContentAndNeverOutlivesIt)
{
    ScrollPage scroll({});
    auto *rebuilt = new QWidget;
    auto *column = new QVBoxLayout(rebuilt);
    scroll.setContent(rebuilt);
    EXPECT_EQ(scroll.column(), column);
    // A content without a column (a long text) leaves none behind from the old content.
    scroll.setContent(new QLabel(QStringLiteral("văn bản")));
    EXPECT_EQ(scroll.column(), nullptr);
}

} // namespace
} // namespace tovra
